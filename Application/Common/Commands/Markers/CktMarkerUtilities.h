// The lookups of marker values in a map's legend, the tests on marker groups and on topics, and
// the walk that collects the marker values that topics carry. The legend is the map's marker
// legend (CktMap::GetMarkersSetGroupProperty). A null name or picture argument means that the
// caller does not want that result.
#pragma once

#include "CString.h"
#include "CktIconSignature.h"
#include "EktTaskPriority.h"

#include <cstdint>

class CObject;
class CktDocument;
class CktDynamicMarker;
class CktGraphicsImage;
class CktIconMarker;
class CktIconMarkerCollection;
class CktIconsProperty;
class CktMap;
class CktMarker;
class CktMarkerValueMaps;
class CktTaskPercentageMarker;
class CktTaskPriorityMarker;
class CktTextLabelMarkersProperty;
class CktTopic;

class CktMarkerUtilities {
public:
    // Whether the marker stands for the icon at the index (same stock type or same signature).
    static bool IsSameIcon(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index);
    // The legend marker of the icon at the index: the icon sets in order, then the single icons;
    // null without one.
    static CktIconMarker* FindIconMarker(CktMap* map, CktIconsProperty* icons, uint32_t index);
    static CktTaskPriorityMarker* FindTaskPriorityMarker(CktMap* map, EktTaskPriority priority);
    // The marker whose percentage falls in the same completion level as the percent.
    static CktTaskPercentageMarker* FindTaskPercentageMarker(CktMap* map, uint8_t percent);
    // The signature icons keep for the picture's bytes.
    static CktIconSignature SignatureOf(const CktGraphicsImage* image);
    // The signature of an icon marker's picture, and of a topic's icon at the index.
    static CktIconSignature SignatureOf(CktIconMarker* marker);
    static CktIconSignature SignatureOfIconAt(CktIconsProperty* icons, uint32_t index);
    // Takes the topic's other icons of each mutually exclusive legend group that holds the icon
    // at the index off the topic; answers that icon's index afterwards.
    static uint32_t RemoveExclusiveIcons(CktDocument* document, CktIconsProperty* icons, uint32_t kept);

    // Legend lookups: whether the legend has a marker of the value; its first one's name goes to
    // the name argument.
    static bool FindTextColorMarker(CktDocument* host, uint32_t color, CString* name);
    static bool FindFillColorMarker(CktDocument* host, uint32_t color, CString* name);
    static bool FindTaskPriorityMarker(CktDocument* host, EktTaskPriority priority, CString* name);
    // By completion step (0 to 8): a marker matches when its percentage falls in the step.
    static bool FindTaskPercentageMarker(CktDocument* host, uint8_t step, CString* name);
    static bool FindTaskResourceMarker(CktDocument* host, const CString& name, CString* foundName);
    static bool FindTaskCategoryMarker(CktDocument* host, const CString& name, CString* foundName);
    static bool IsTextLabelMarker(CktDocument* host, const CString& name);
    // The markers of the first text-label group that holds the name; null when none does.
    static CktTextLabelMarkersProperty* FindTextLabelMarkersSet(CktDocument* host, const CString& name);
    // Whether the icon is a legend marker: the groups first (with the pictures after and before
    // it in its group, wrapping), then the single icons.
    static bool FindIconMarker(CktDocument* host, CktGraphicsImage* picture, CktGraphicsImage** next,
                               CktGraphicsImage** previous, CString* name);
    // The picture of the marker at the index of the first icon group that holds the icon and has
    // a marker there; null when there is none.
    static CktGraphicsImage* FindIconMarkerInGroupAt(CktDocument* host, CktGraphicsImage* picture, uint32_t index,
                                                     CString* name);
    static CktGraphicsImage* GetNextIconInGroup(CktIconMarkerCollection* markers, CktIconMarker* marker);
    static CktGraphicsImage* GetPreviousIconInGroup(CktIconMarkerCollection* markers, CktIconMarker* marker);

    // Group tests; a group is a legend icon or text-label group or a group tag.
    static bool IsMarkerGroupExclusive(CObject* group);
    static bool IsIconMarkersSetReadOnly(CObject* object);
    static bool CanChangeExclusivity(CObject* group);
    static bool CanSortMarkerGroup(CObject* group);
    // Whether the priority (percentage) list has a marker for every priority 1 to 9 (step 0 to 8).
    static bool IsStaticMarkerGroupComplete(CktDocument* host, CObject* group);
    static bool AreIconsInSameExclusiveGroup(CktDocument* host, CktGraphicsImage* first, CktGraphicsImage* second);
    static bool AreTextLabelsInSameExclusiveGroup(CktDocument* host, const CString& first, const CString& second);

    // Whether the topic carries the legend marker or the value of the record.
    static bool TopicHasMarker(CktTopic* topic, CktMarker* marker);
    static bool TopicHasDynamicMarker(CktTopic* topic, CktDynamicMarker* record);

    // Collects the values of the kinds the maps ask for from every topic (allTopics) or from the
    // topics the active view shows; onlyUnlisted leaves out the values the legend names.
    static void CollectTopicMarkers(CktDocument* host, bool onlyUnlisted, CktMarkerValueMaps& maps, bool makeRecords,
                                    bool allTopics);
    static bool IsUnlistedTaskResourceUsed(CktDocument* host, const CString& name, bool allTopics);
    // Renames the first entry of the former name in the resources (or categories) of every topic
    // that lists it and not yet the new name.
    static void RenameTaskListName(CktDocument* host, bool resources, const CString& formerName, const CString& newName);

    // The default name of a new marker of the group it goes into; empty for other objects.
    static CString GetNewMarkerDefaultName(CObject* group);
    // The topic's text labels: one line per legend group that holds some ("group: a, b"), then
    // the labels no group holds, one per line.
    static CString GetTopicTextLabelsText(CktDocument* host, CktTopic* topic);
};

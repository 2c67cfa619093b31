// Helpers over the document model that commands and views share: task percentages and
// durations, the texts shown for tasks, comments and versions, dates without the year, RTF
// inserted into topic text, spelling tests on topic text, document-type tests, and questions
// about topics in the tree and in a view: which tree an object belongs to, levels and depths,
// rectangles inside a topic's layout record, what a view shows, and which object to select
// after objects are removed.
#pragma once

#include "CString.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstdint>
#include <utility>
#include <vector>

class CTime;
class CktBoundary;
class CktCharFormat;
class CktCharFormatArray;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDateTimeStampsProperty;
class CktDocument;
class CktImage;
class CktRelationship;
class CktTaskProperty;
class CktTextProperty;
class CktTopic;
class CktTopicMapViewCache;
class CktVersionProperty;
class CktView;

class CktAppDataModelUtilities {
public:
    // Text of a topic: 2 its plain text, 4 the active view's prefix.
    enum : uint32_t { kDisplayTextPlain = 2, kDisplayTextViewPrefix = 4 };

    // Task percentage steps (0 to 8) and percent complete.
    static int32_t TaskPercentageToPercent(uint8_t value);
    static uint8_t PercentToTaskPercentage(uint8_t percent);
    static CString GetTaskPriorityLabel(int32_t priority);

    // Durations in hours (1), days (2), weeks (3) or months (4); divisions truncate.
    static int32_t ConvertDuration(int32_t fromUnit, int32_t amount, int32_t toUnit);
    static CString GetDurationUnitLabel(int32_t unit);
    static CString GetDurationText(CktTaskProperty* task);
    static CString GetTaskDatesText(CktTaskProperty* task);
    static CString GetTaskResourcesText(CktTaskProperty* task);
    // Plain text for a tooltip: dates, duration and resources on lines of their own.
    static CString GetTaskTooltipText(CktTaskProperty* task);

    static CString GetVersionHintText(CktVersionProperty* version, CktDateTimeStampsProperty* stamps);
    static CString GetCommentsPlainText(CktTopic* topic);
    // Tooltip markup ("<b>", "<br>"); the comment texts are not escaped here.
    static CString GetCommentsTooltipText(CktTopic* topic);
    static CString GetTopicDisplayText(CktDocument* document, CktTopic* topic, uint32_t flags, bool removeLineBreaks);

    // The locale's short date, with or without the year.
    static CString GetShortDateString(const CTime& time, bool includeYear);
    // Deletes every occurrence of the letter; when they formed one run, also one separator next
    // to it.
    static void RemoveDateFormatField(CString& pattern, char16_t letter);

    // Formats over the inclusive character range.
    static void ApplyCharFormat(uint32_t first, uint32_t last, CktTextProperty* text, const CktCharFormat& format);
    // One format a character of the topic's text.
    static void ApplyCharFormats(CktTopic* topic, const CktCharFormatArray& formats);
    // False, changing nothing, when the text is no RTF.
    static bool InsertRtfText(CktTextProperty* text, const CString& rtf, uint32_t position);

    static bool IsTopicTextEditable(CktTopic* topic);
    static bool IsInIgnoreSpellingRange(CktTextProperty* text, uint32_t position);
    static bool IsIgnoredForSpelling(CktTopic* topic, uint32_t position, CktView* view);

    static bool IsMapDocumentType(int32_t type) { return type >= 2 && type < 4; }
    static bool IsMapTemplateDocumentType(int32_t type) { return type >= 4 && type < 6; }
    static bool IsMapPartDocumentType(int32_t type) { return type >= 6 && type < 8; }
    static bool IsStyleDocumentType(int32_t type) { return type >= 8 && type < 10; }
    static bool IsMarkersSetDocumentType(int32_t type) { return type >= 10 && type < 12; }

    static CktDocument* GetDocumentOfObject(CktDataModelObject* object);
    // The topic's external-topic cache holds a non-zero data word.
    static bool IsExternalTopic(CktDocument* document, CktTopic* topic);
    // The image has a type and a graphics image of a raster type every platform reads (PNG,
    // TIFF, JPEG, GIF, BMP, ICO).
    static bool IsPortableImage(CktImage* image);
    // Neither "emf" nor "zwmf" occurs in the name, compared in lower case.
    static bool IsNotMetafileName(const CString& name);
    // Some topic of the collection lies below the object (the object itself not counted).
    static bool AnyTopicBelow(CktDataModelObject* object, CktDataModelObjectCollection* collection);

    // Tree membership: a topic by its kind or its parent, a relationship by either end, a
    // boundary by its owner; anything else (and null) is in no such tree.
    static bool IsInFloatingTopicTree(CktDataModelObject* object);
    static bool IsInCalloutTree(CktDataModelObject* object);
    static bool IsInSummaryTree(CktDataModelObject* object);

    // 0 for the central topic and for floating topics, else the cached level + 1.
    static uint32_t GetTopicLevel(CktTopic* topic);
    // How many levels below the topic the view shows (with the flag as its visibility flag). A
    // caller that knows the depth cannot be more than deepest lets the walk end on reaching it.
    static uint32_t GetFilteredSubTreeDepth(CktTopic* topic, CktView* view, bool ignoreCollapsed, uint32_t deepest = UINT32_MAX);
    // Both depths from one walk: {collapsing heeded, collapsing ignored}.
    static std::pair<uint32_t, uint32_t> GetFilteredSubTreeDepths(CktTopic* topic, CktView* view);

    // The topic's content area: the topic rectangle less both side extensions and the structure
    // margins.
    static CktFloatRect GetTopicInnerRect(const CktTopicMapViewCache& record);
    // The topic rectangle of the view's layout record less the shape margins and both side
    // areas; unless outer only, less the margins of the topic's own shape as well.
    static CktFloatRect GetTopicTextRect(CktView* view, CktTopic* topic, bool outerOnly);

    // The view's bounds of the object joined with those of every selectable object shown by the
    // view that lies below it.
    static CktFloatRect GetObjectsBounds(CktView* view, CktDataModelObject* object);
    // Where a new floating topic goes below the object, as an offset from the central topic's
    // centre: in a map view the first place 10 below the object that keeps 10 away from every
    // object; without a view the object's own offset moved 10 down.
    static CktFloatPoint GetFreeFloatingTopicOffset(CktView* view, CktDataModelObject* object);

    // The topic's ink group holds ink data.
    static bool HasInkData(CktTopic* topic);
    // A free-floating topic with no text, picture, notes, attachments, business data, sub-topics,
    // floating topics or relationships.
    static bool IsEmptyFloatingTopic(CktTopic* topic);
    // Some topic of the collection other than the central one has no boundary and is not an
    // empty floating topic.
    static bool HasNonEmptyTopicWithoutBoundary(CktDataModelObjectCollection* collection);

    // Direct sub-topics, and floating topics, that the view shows.
    static uint32_t CountShownSubTopics(CktView* view, CktTopic* topic);
    static bool AnySubTopicAccepted(CktView* view, CktTopic* topic);
    static bool AnyFloatingTopicShown(CktView* view, CktTopic* topic);
    // Topics of the view's document hidden in this view.
    static uint32_t CountHiddenTopics(CktView* view);

    // The object to select once the removed objects are gone: a sibling on the same side, else
    // the nearest ancestor (topic, relationship or boundary) that stays; null for none.
    static CktDataModelObject* GetObjectToSelectAfterRemove(CktDocument* document,
                                                            CktDataModelObjectCollection* removed);

    // The parent topics of the object, nearest first, up to the central topic.
    static void CollectAncestorTopics(CktDataModelObject* object, CktDataModelObjectCollection* ancestors);
    static CktTopic* FindCommonAncestorTopic(CktDataModelObject* first, CktDataModelObject* second);
    // The one topic that all topics of the collection meet at, walking up from their top-most
    // members; null when there is none.
    static CktTopic* GetCommonTopic(CktDataModelObjectCollection* collection);

private:
    // Every topic (floating ones included), boundary and relationship of the document.
    static std::vector<CktDataModelObject*> CollectDocumentObjects(CktDocument* document);
    static bool IsInTreeOfKind(CktDataModelObject* object, bool (*hasKind)(uint16_t kind));
    static CktDataModelObject* SelectSibling(CktDocument* document, CktView* view, CktTopic* topic,
                                             CktDataModelObjectCollection* removed);
    static CktDataModelObject* SelectAncestor(CktView* view, CktDataModelObject* object,
                                              CktDataModelObjectCollection* removed);
    static bool IsCentralHidden(CktView* view, CktTopic* central);
    static void ApplyFormatGroups(CktTextProperty* text, const CktCharFormatArray& formats, uint32_t first,
                                  uint32_t last);
};

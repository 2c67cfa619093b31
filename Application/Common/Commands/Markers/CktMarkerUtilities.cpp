/*
 * Looks up legend markers, compares them with what topics carry, and gathers or renames the values
 * found on topics. Most queries start at LegendOf, which gives null when the map has no legend,
 * and then search a collection with FirstOf. Icons are mostly compared by signature, so that stock
 * and custom icons can be matched through one kind of key. CollectTopicMarkers walks the topics
 * once and fills the caller's maps, using LegendValues to tell which values the legend already
 * names.
 */
#include "CktMarkerUtilities.h"

#include "CktAppDataModelUtilities.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkerCollection.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetCollection.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"

#include "CktColorProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktDynamicFillColorMarker.h"
#include "CktDynamicIconMarker.h"
#include "CktDynamicTaskCategoryMarker.h"
#include "CktDynamicTaskPercentageMarker.h"
#include "CktDynamicTaskPriorityMarker.h"
#include "CktDynamicTaskResourceMarker.h"
#include "CktDynamicTextColorMarker.h"
#include "CktDynamicTextLabelMarker.h"
#include "CktFillColorMarker.h"
#include "CktFillColorMarkerCollection.h"
#include "CktFillColorProperty.h"
#include "CktFont.h"
#include "CktMarkerValueMaps.h"
#include "CktNameProperty.h"
#include "CktSeparatedStringList.h"
#include "CktStaticFillColorMarkerGroup.h"
#include "CktStaticIconMarkerGroup.h"
#include "CktStaticTaskPercentageMarkerGroup.h"
#include "CktStaticTaskPriorityMarkerGroup.h"
#include "CktStaticTaskResourceMarkerGroup.h"
#include "CktStaticTextColorMarkerGroup.h"
#include "CktStockImages.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCategoryMarkerCollection.h"
#include "CktTaskProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextColorMarker.h"
#include "CktTextColorMarkerCollection.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersProperty.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktView.h"
#include "CktVisibilityStyleProperty.h"
#include "CktVisibleTopicsIterator.h"

#include <CoreFoundation/CFString.h>

#include <cstring>
#include <memory>
#include <set>
#include <unordered_set>

// Compares kind by kind: a stock marker matches only a stock icon of the same type, and a custom
// marker only a custom icon with the same signature. A stock and a custom icon that show the same
// picture therefore differ here, although their signatures may be equal. A null marker matches
// nothing.
bool CktMarkerUtilities::IsSameIcon(CktIconMarker* marker, CktIconsProperty* icons, uint32_t index)
{
    EktIconType type{};
    CktIconSignature signature;
    // The lookup fills in the type, so it has to come before the comparison; it also fails when
    // the icon is not a stock one.
    if (auto* stock = dynamic_cast<CktStockIconMarker*>(marker))
        return icons->FindStockIconAt(index, type) && stock->GetStockIconProperty()->m_iconType.GetValue() == type;
    if (auto* custom = dynamic_cast<CktCustomIconMarker*>(marker))
        return icons->FindCustomIconAt(index, signature) && custom->GetCustomIconProperty()->m_iconSignature.GetValue() == signature;
    return false;
}

// Searches the icon groups before the single icons, so an icon listed in both places yields the
// marker of the group. A map without a legend gives null, and none is created by asking.
CktIconMarker* CktMarkerUtilities::FindIconMarker(CktMap* map, CktIconsProperty* icons, uint32_t index)
{
    if (map == nullptr || icons == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    const auto find = [&](CktIconMarkerCollection* markers) -> CktIconMarker* {
        // GetNext returns the element and moves the position on, leaving it null after the last
        // one. A null collection starts with a null position and counts as empty.
        for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
            CktIconMarker* marker = markers->GetNext(position);
            if (IsSameIcon(marker, icons, index))
                return marker;
        }
        return nullptr;
    };
    CktMarkersSetGroupProperty* legend = map->GetMarkersSetGroupProperty();
    CktIconMarkersSetCollection* sets = legend->GetIconMarkersSets();
    for (POSITION setPosition = sets != nullptr ? sets->GetHeadPosition() : nullptr; setPosition != nullptr;)
        if (CktIconMarker* marker = find(sets->GetNext(setPosition)->GetIconMarkers()))
            return marker;
    return find(legend->GetIconMarkers());
}

CktTaskPriorityMarker* CktMarkerUtilities::FindTaskPriorityMarker(CktMap* map, EktTaskPriority priority)
{
    if (map == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    CktTaskPriorityMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers();
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPriorityMarker* marker = markers->GetNext(position);
        if (marker->GetTaskPriorityProperty()->m_taskPriority.GetValue() == priority)
            return marker;
    }
    return nullptr;
}

// Matches by step and not by exact percentage, so a marker is found when its percentage falls in
// the same step as the given one. The first such marker in the list wins.
CktTaskPercentageMarker* CktMarkerUtilities::FindTaskPercentageMarker(CktMap* map, uint8_t percent)
{
    if (map == nullptr || !map->HasMarkersSetGroupProperty())
        return nullptr;
    const uint8_t level = CktAppDataModelUtilities::PercentToTaskPercentage(percent);
    CktTaskPercentageMarkerCollection* markers = map->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers();
    for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTaskPercentageMarker* marker = markers->GetNext(position);
        if (CktAppDataModelUtilities::PercentToTaskPercentage(marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue()) == level)
            return marker;
    }
    return nullptr;
}

// The image must not be null, as it is read without a test.
CktIconSignature CktMarkerUtilities::SignatureOf(const CktGraphicsImage* image)
{
    CktIconSignature signature;
    // The length is taken from the image's own array, so the target signature must have room for
    // at least that many bytes.
    std::memcpy(signature.GetBytes(), image->GetSignature().bytes, sizeof(image->GetSignature().bytes));
    return signature;
}

namespace {

bool LegendSetHasIconAt(CktIconMarkersSet* set, CktIconsProperty* icons, uint32_t index)
{
    CktIconMarkerCollection* markers = set->GetIconMarkers();
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        if (CktMarkerUtilities::IsSameIcon(markers->GetNext(position), icons, index))
            return true;
    return false;
}

}  // namespace

// Removes from a topic's icons those that share an exclusive legend group with the icon at the
// kept position, and returns where that icon ends up. Say kept is 2 and an exclusive group holds
// the icons at 0, 2 and 3. The icon at 3 goes and kept stays 2, then the icon at 0 goes and kept
// becomes 1, which is returned. Without a map nothing is removed.
uint32_t CktMarkerUtilities::RemoveExclusiveIcons(CktDocument* document, CktIconsProperty* icons, uint32_t kept)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    if (map == nullptr)
        return kept;
    CktIconMarkersSetCollection* sets = map->GetMarkersSetGroupProperty()->GetIconMarkersSets();
    for (POSITION position = sets->GetHeadPosition(); position != nullptr;) {
        CktIconMarkersSet* set = sets->GetNext(position);
        // A group matters only if it is exclusive and holds the kept icon itself.
        if (!set->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue() || !LegendSetHasIconAt(set, icons, kept))
            continue;
        // Going from the end means a removal never shifts an entry still to be visited. The test
        // comes before the decrement, so a count of 3 visits 2, 1 and 0, and a count of 0 does not
        // wrap round.
        for (uint32_t index = icons->GetIconsCount(); index-- > 0;) {
            if (index != kept && LegendSetHasIconAt(set, icons, index)) {
                icons->RemoveIconAt(index);
                // Removing an entry in front of the kept icon moves it down by one. Later groups
                // then use the corrected position.
                if (index < kept)
                    --kept;
            }
        }
    }
    return kept;
}

namespace CktMarkerUtilitiesDetail {

// The map's legend, or null when the map has none yet (a lookup never makes one).
CktMarkersSetGroupProperty* LegendOf(CktDocument* host)
{
    CktMap* map = host != nullptr ? host->GetMap() : nullptr;
    return map != nullptr && map->HasMarkersSetGroupProperty() ? map->GetMarkersSetGroupProperty() : nullptr;
}

// Calls the visitor for each element until it answers true; answers the element it stopped at.
template <class TCollection, class Visitor>
auto FirstOf(TCollection* collection, Visitor visitor) -> decltype(collection->GetHead())
{
    // A null collection counts as empty. A visitor that answers false for each element turns the
    // search into a plain walk, which LegendValues and GetTopicTextLabelsText rely on.
    for (POSITION position = collection != nullptr ? collection->GetHeadPosition() : nullptr; position != nullptr;) {
        auto* element = collection->GetNext(position);
        if (visitor(element))
            return element;
    }
    return nullptr;
}

CString NameOf(CktMarker* marker)
{
    return marker->GetNameProperty()->m_name.GetValue();
}

// A null target means the caller does not want the name.
void CopyName(CktMarker* marker, CString* name)
{
    if (name != nullptr)
        *name = NameOf(marker);
}

// Gives null for a null marker, and also when the marker's image object is of another type.
CktGraphicsImage* PictureOf(CktIconMarker* marker)
{
    return marker != nullptr ? dynamic_cast<CktGraphicsImage*>(marker->GetImageObject()) : nullptr;
}

bool IsExclusive(CktIconMarkersSet* set)
{
    return set->GetIconMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue();
}

bool IsExclusive(CktTextLabelMarkersSet* set)
{
    return set->GetTextLabelMarkersSetOptionsProperty()->m_mutuallyExclusive.GetValue();
}

// Compares signatures and not kinds, so unlike IsSameIcon it can match a custom icon to a stock
// marker with the same signature.
bool HoldsIcon(CktIconMarkersSet* set, const CktIconSignature& signature)
{
    return FirstOf(set->GetIconMarkers(), [&](CktIconMarker* marker) { return CktMarkerUtilities::SignatureOf(marker) == signature; })
           != nullptr;
}

bool HoldsLabel(CktTextLabelMarkersSet* set, const CString& name)
{
    return FirstOf(set->GetTextLabelMarkers(), [&](CktTextLabelMarker* marker) { return NameOf(marker) == name; }) != nullptr;
}

// A missing task, a null value and an empty text all count as having no resources. Callers test
// this first, because they go on to read the value through the task pointer.
bool HasResources(CktTaskProperty* task)
{
    return task != nullptr && !task->m_resources.IsNull() && !task->m_resources.GetValue().IsEmpty();
}

// Keeps the same rule as HasResources, for categories.
bool HasCategories(CktTaskProperty* task)
{
    return task != nullptr && !task->m_categories.IsNull() && !task->m_categories.GetValue().IsEmpty();
}

// The colour is returned even when it is the default one; the flag lets a caller tell the two
// cases apart, and may be null when that does not matter.
uint32_t FontColorOf(CktTopic* topic, bool* isDefault)
{
    CktFont* font = topic->GetTextProperty()->GetFont();
    if (isDefault != nullptr)
        *isDefault = font->m_color.IsDefault();
    return font->m_color.Get();
}

// Works like FontColorOf, but reads the topic's fill colour.
uint32_t FillColorOf(CktTopic* topic, bool* isDefault)
{
    CktColorProperty* colors = topic->GetColorPropertyToRead();
    if (isDefault != nullptr)
        *isDefault = colors->m_fillColor.IsDefault();
    return colors->m_fillColor.Get();
}

// The values the legend names, gathered once so that the walk over many topics and a long legend
// stays linear.
struct LegendValues {
    std::set<uint32_t> textColors, fillColors;
    // Priorities are kept as plain integers so that IsStaticMarkerGroupComplete can look them up
    // by counting.
    std::set<int> priorities;
    // These are steps, already converted from percentages.
    std::set<uint8_t> steps;
    std::set<CString> resources, categories, labels;
    std::unordered_set<CktIconSignature, CktMarkerValueMaps::SignatureHash> icons;

    // A null legend leaves each set empty, so no value counts as listed.
    explicit LegendValues(CktMarkersSetGroupProperty* legend)
    {
        if (legend == nullptr)
            return;
        // The comma expression inserts the value and then yields false, so that FirstOf does not
        // stop at the first marker. The lines below use the same form.
        FirstOf(legend->GetTextColorMarkers(), [&](CktTextColorMarker* m) { return textColors.insert(m->GetTextColorProperty()->m_textColor.GetValue()), false; });
        FirstOf(legend->GetFillColorMarkers(), [&](CktFillColorMarker* m) { return fillColors.insert(m->GetFillColorProperty()->m_fillColor.GetValue()), false; });
        FirstOf(legend->GetTaskPriorityMarkers(),
                [&](CktTaskPriorityMarker* m) { return priorities.insert(static_cast<int>(m->GetTaskPriorityProperty()->m_taskPriority.GetValue())), false; });
        FirstOf(legend->GetTaskPercentageMarkers(), [&](CktTaskPercentageMarker* m) {
            // CollectTopicMarkers looks up steps, so the marker's percentage has to be converted
            // in the same way.
            return steps.insert(CktAppDataModelUtilities::PercentToTaskPercentage(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue())), false;
        });
        FirstOf(legend->GetTaskResourceMarkers(), [&](CktTaskResourceMarker* m) { return resources.insert(NameOf(m)), false; });
        FirstOf(legend->GetTaskCategoryMarkers(), [&](CktTaskCategoryMarker* m) { return categories.insert(NameOf(m)), false; });
        // Grouped and single icons go into one set, since it only matters whether the legend names
        // an icon and not where.
        const auto addIcons = [&](CktIconMarkerCollection* markers) {
            FirstOf(markers, [&](CktIconMarker* m) { return icons.insert(CktMarkerUtilities::SignatureOf(m)), false; });
        };
        FirstOf(legend->GetIconMarkersSets(), [&](CktIconMarkersSet* set) { return addIcons(set->GetIconMarkers()), false; });
        addIcons(legend->GetIconMarkers());
        // Labels of the different groups share one set, so a name used in two groups is held once.
        FirstOf(legend->GetTextLabelMarkersSets(), [&](CktTextLabelMarkersSet* set) {
            FirstOf(set->GetTextLabelMarkers(), [&](CktTextLabelMarker* m) { return labels.insert(NameOf(m)), false; });
            return false;
        });
    }
};

// Adds a value to a map the first time it is met. The make function is called only for a new key
// and only when records are wanted, so no record is built for a repeated value just to be dropped.
template <class TMap, class TKey, class Make>
void Collect(TMap& map, const TKey& key, bool listed, bool onlyUnlisted, bool makeRecords, Make make)
{
    // The listed flag counts only when the caller wants unlisted values; otherwise listed ones are
    // collected as well.
    if ((onlyUnlisted && listed) || map.count(key) != 0)
        return;
    // Without records the entry holds null, and the presence of the key is the whole answer, as in
    // IsUnlistedTaskResourceUsed.
    map.emplace(key, makeRecords ? make() : nullptr);
}

}  // namespace CktMarkerUtilitiesDetail

// A stock marker stores only its type, so its signature is taken from the stock picture for that
// type, while a custom marker stores its own. A null marker, another kind of icon marker, or a
// type without a picture gives a default-constructed signature.
CktIconSignature CktMarkerUtilities::SignatureOf(CktIconMarker* marker)
{
    if (auto* stock = dynamic_cast<CktStockIconMarker*>(marker)) {
        const CktGraphicsImage* image = CktStockImages::GetIconTypeImage(stock->GetStockIconProperty()->m_iconType.GetValue());
        return image != nullptr ? SignatureOf(image) : CktIconSignature();
    }
    if (auto* custom = dynamic_cast<CktCustomIconMarker*>(marker))
        return custom->GetCustomIconProperty()->m_iconSignature.GetValue();
    return CktIconSignature();
}

// Does for an icon on a topic what SignatureOf does for a legend marker, so the two results can be
// compared directly.
CktIconSignature CktMarkerUtilities::SignatureOfIconAt(CktIconsProperty* icons, uint32_t index)
{
    EktIconType type{};
    CktIconSignature signature;
    if (icons->FindStockIconAt(index, type)) {
        const CktGraphicsImage* image = CktStockImages::GetIconTypeImage(type);
        return image != nullptr ? SignatureOf(image) : CktIconSignature();
    }
    // The outcome of this lookup is not tested: if there is no custom icon at the index, the
    // result is whatever the signature holds then.
    icons->FindCustomIconAt(index, signature);
    return signature;
}

// Tells whether the legend names this text colour. The first match supplies the name; without a
// match, or without a legend, the caller's string is left untouched. The finders for fill colours,
// priorities, percentages, resources and categories keep the same rule.
bool CktMarkerUtilities::FindTextColorMarker(CktDocument* host, uint32_t color, CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetTextColorMarkers(), [&](CktTextColorMarker* m) {
        return m->GetTextColorProperty()->m_textColor.GetValue() == color;
    });
    if (found != nullptr)
        CopyName(found, name);
    return found != nullptr;
}

// Same search as for text colours, over the legend's fill colours.
bool CktMarkerUtilities::FindFillColorMarker(CktDocument* host, uint32_t color, CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetFillColorMarkers(), [&](CktFillColorMarker* m) {
        return m->GetFillColorProperty()->m_fillColor.GetValue() == color;
    });
    if (found != nullptr)
        CopyName(found, name);
    return found != nullptr;
}

// Unlike the overload that takes a map, this one reports only the marker's name and not the
// marker.
bool CktMarkerUtilities::FindTaskPriorityMarker(CktDocument* host, EktTaskPriority priority, CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetTaskPriorityMarkers(), [&](CktTaskPriorityMarker* m) {
        return m->GetTaskPriorityProperty()->m_taskPriority.GetValue() == priority;
    });
    if (found != nullptr)
        CopyName(found, name);
    return found != nullptr;
}

// Expects a step and not a percentage: only the marker's side is converted. The overload that
// takes a map converts both sides, so the two arguments are not interchangeable.
bool CktMarkerUtilities::FindTaskPercentageMarker(CktDocument* host, uint8_t step, CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetTaskPercentageMarkers(), [&](CktTaskPercentageMarker* m) {
        return CktAppDataModelUtilities::PercentToTaskPercentage(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue()) == step;
    });
    if (found != nullptr)
        CopyName(found, name);
    return found != nullptr;
}

// The names must be equal under CString's own comparison, so the string handed back matches the
// one passed in.
bool CktMarkerUtilities::FindTaskResourceMarker(CktDocument* host, const CString& name, CString* foundName)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetTaskResourceMarkers(), [&](CktTaskResourceMarker* m) { return NameOf(m) == name; });
    if (found != nullptr)
        CopyName(found, foundName);
    return found != nullptr;
}

// Same search as for resources, over the legend's categories.
bool CktMarkerUtilities::FindTaskCategoryMarker(CktDocument* host, const CString& name, CString* foundName)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    auto* found = legend == nullptr ? nullptr : FirstOf(legend->GetTaskCategoryMarkers(), [&](CktTaskCategoryMarker* m) { return NameOf(m) == name; });
    if (found != nullptr)
        CopyName(found, foundName);
    return found != nullptr;
}

// CktMarkerNameCommand uses this to refuse a label that the legend already names.
bool CktMarkerUtilities::IsTextLabelMarker(CktDocument* host, const CString& name)
{
    return FindTextLabelMarkersSet(host, name) != nullptr;
}

// Answers the label property of the first group that holds the name, so with the same label in two
// groups the earlier group wins. Null means that no group holds it.
CktTextLabelMarkersProperty* CktMarkerUtilities::FindTextLabelMarkersSet(CktDocument* host, const CString& name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    CktTextLabelMarkersSet* set =
        legend == nullptr ? nullptr : FirstOf(legend->GetTextLabelMarkersSets(), [&](CktTextLabelMarkersSet* s) { return HoldsLabel(s, name); });
    return set != nullptr ? set->GetTextLabelMarkersProperty() : nullptr;
}

// Steps to the following icon and wraps round: in a group of three, the icon after the third is
// the first. In a group of one the icon follows itself. A marker that is not in the collection
// gives null.
CktGraphicsImage* CktMarkerUtilities::GetNextIconInGroup(CktIconMarkerCollection* markers, CktIconMarker* marker)
{
    POSITION position = markers != nullptr ? markers->Find(marker) : nullptr;
    if (position == nullptr)
        return nullptr;
    // Called only to move the position on; it becomes null past the last icon, which the next line
    // turns into a return to the head.
    markers->GetNext(position);
    return CktMarkerUtilitiesDetail::PictureOf(position != nullptr ? markers->GetAt(position) : markers->GetHead());
}

// Mirrors GetNextIconInGroup, so the icon before the first is the last.
CktGraphicsImage* CktMarkerUtilities::GetPreviousIconInGroup(CktIconMarkerCollection* markers, CktIconMarker* marker)
{
    POSITION position = markers != nullptr ? markers->Find(marker) : nullptr;
    if (position == nullptr)
        return nullptr;
    // The position becomes null in front of the first icon, and the next line then takes the tail.
    markers->GetPrev(position);
    return CktMarkerUtilitiesDetail::PictureOf(position != nullptr ? markers->GetAt(position) : markers->GetTail());
}

// Looks for the picture in the icon groups first and then among the single icons. Neighbours are
// reported only for an icon in a group; for a single icon next and previous stay as the caller
// left them, so they should be given a starting value. Each of the three outputs may be null.
bool CktMarkerUtilities::FindIconMarker(CktDocument* host, CktGraphicsImage* picture, CktGraphicsImage** next,
                                        CktGraphicsImage** previous, CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    if (legend == nullptr || picture == nullptr)
        return false;
    const CktIconSignature signature = SignatureOf(picture);
    const auto same = [&](CktIconMarker* marker) { return SignatureOf(marker) == signature; };
    CktIconMarker* found = nullptr;
    // The inner search stores the marker while the outer one answers its group, so both always
    // belong together when the neighbours are worked out.
    CktIconMarkersSet* set = FirstOf(legend->GetIconMarkersSets(), [&](CktIconMarkersSet* s) {
        found = FirstOf(s->GetIconMarkers(), same);
        return found != nullptr;
    });
    if (set != nullptr) {
        CopyName(found, name);
        if (next != nullptr)
            *next = GetNextIconInGroup(set->GetIconMarkers(), found);
        if (previous != nullptr)
            *previous = GetPreviousIconInGroup(set->GetIconMarkers(), found);
        return true;
    }
    // No group holds the picture at this point, so found is null and can be reused for the single
    // icons.
    found = FirstOf(legend->GetIconMarkers(), same);
    if (found != nullptr)
        CopyName(found, name);
    return found != nullptr;
}

// Gives the picture at a position within a group that also holds the given picture, for instance
// to swap one icon for another of its group. Groups are tried in order until one both holds the
// picture and is long enough. Single icons are not searched.
CktGraphicsImage* CktMarkerUtilities::FindIconMarkerInGroupAt(CktDocument* host, CktGraphicsImage* picture, uint32_t index,
                                                              CString* name)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    if (legend == nullptr || picture == nullptr)
        return nullptr;
    const CktIconSignature signature = SignatureOf(picture);
    CktIconMarker* found = nullptr;
    FirstOf(legend->GetIconMarkersSets(), [&](CktIconMarkersSet* set) {
        CktIconMarkerCollection* markers = set->GetIconMarkers();
        // The length is tested first, so FindIndex below gets a valid position. A group that is
        // too short does not end the search, and a later one may still match.
        if (index >= markers->GetCount() || !HoldsIcon(set, signature))
            return false;
        found = markers->GetAt(markers->FindIndex(index));
        return true;
    });
    if (found == nullptr)
        return nullptr;
    CopyName(found, name);
    return PictureOf(found);
}

// Says whether a topic can carry only one marker of the group.
bool CktMarkerUtilities::IsMarkerGroupExclusive(CObject* group)
{
    if (group == nullptr)
        return false;
    // These four kinds are exclusive by nature, as a topic holds a single text colour, fill
    // colour, priority and percentage.
    if (group->IsKindOf(CktStaticTextColorMarkerGroup::GetThisClass()) || group->IsKindOf(CktStaticFillColorMarkerGroup::GetThisClass())
        || group->IsKindOf(CktStaticTaskPriorityMarkerGroup::GetThisClass())
        || group->IsKindOf(CktStaticTaskPercentageMarkerGroup::GetThisClass()))
        return true;
    // For icon and text-label groups it is a setting of the group. Whatever is left, such as the
    // resource list, is not exclusive.
    if (auto* icons = dynamic_cast<CktIconMarkersSet*>(group))
        return CktMarkerUtilitiesDetail::IsExclusive(icons);
    if (auto* labels = dynamic_cast<CktTextLabelMarkersSet*>(group))
        return CktMarkerUtilitiesDetail::IsExclusive(labels);
    return false;
}

// Accepts an icon group or an icon marker; a marker takes the answer from its parent group. A
// marker outside a group, another kind of object, or null is not read-only.
bool CktMarkerUtilities::IsIconMarkersSetReadOnly(CObject* object)
{
    if (auto* set = dynamic_cast<CktIconMarkersSet*>(object))
        return set->GetIconMarkersSetOptionsProperty()->m_readOnly.GetValue();
    if (auto* marker = dynamic_cast<CktIconMarker*>(object)) {
        auto* set = dynamic_cast<CktIconMarkersSet*>(marker->GetParentDataModelObject());
        return set != nullptr && set->GetIconMarkersSetOptionsProperty()->m_readOnly.GetValue();
    }
    return false;
}

// A text-label group can always be changed, whereas an icon group only while it is not read-only.
// The fixed lists are refused.
bool CktMarkerUtilities::CanChangeExclusivity(CObject* group)
{
    return (dynamic_cast<CktIconMarkersSet*>(group) != nullptr && !IsIconMarkersSetReadOnly(group))
           || dynamic_cast<CktTextLabelMarkersSet*>(group) != nullptr;
}

// Covers the resource list and text-label groups only. Percentage and priority lists are refused
// here, as their own commands sort them after each change.
bool CktMarkerUtilities::CanSortMarkerGroup(CObject* group)
{
    return group != nullptr
           && (group->IsKindOf(CktStaticTaskResourceMarkerGroup::GetThisClass()) || dynamic_cast<CktTextLabelMarkersSet*>(group) != nullptr);
}

// Complete means that the legend already names each possible value. Only priorities and percentage
// steps have a fixed range to check against, so other groups never count as complete. With no
// legend the value sets are empty and the first lookup fails.
bool CktMarkerUtilities::IsStaticMarkerGroupComplete(CktDocument* host, CObject* group)
{
    if (group == nullptr)
        return false;
    CktMarkerUtilitiesDetail::LegendValues values(CktMarkerUtilitiesDetail::LegendOf(host));
    if (group->IsKindOf(CktStaticTaskPriorityMarkerGroup::GetThisClass())) {
        // All nine values from 1 to 9 are needed; a legend with 1 to 8 fails at the last lookup.
        for (int priority = 1; priority <= 9; ++priority)
            if (values.priorities.count(priority) == 0)
                return false;
        return true;
    }
    if (group->IsKindOf(CktStaticTaskPercentageMarkerGroup::GetThisClass())) {
        // Both ends count, which makes nine steps. Markers whose percentages convert to the same
        // step fill only one of them.
        for (int step = 0; step <= 8; ++step)
            if (values.steps.count(static_cast<uint8_t>(step)) == 0)
                return false;
        return true;
    }
    return false;
}

// Tells whether two different icons exclude each other.
bool CktMarkerUtilities::AreIconsInSameExclusiveGroup(CktDocument* host, CktGraphicsImage* first, CktGraphicsImage* second)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    if (legend == nullptr || first == nullptr || second == nullptr)
        return false;
    const CktIconSignature a = SignatureOf(first);
    const CktIconSignature b = SignatureOf(second);
    // An icon does not exclude itself, so equal signatures answer false before the groups are
    // searched.
    if (a == b)
        return false;
    // One group has to hold both icons; being in two separate exclusive groups is not enough.
    return FirstOf(legend->GetIconMarkersSets(), [&](CktIconMarkersSet* set) { return IsExclusive(set) && HoldsIcon(set, a) && HoldsIcon(set, b); })
           != nullptr;
}

// Follows the rule for icons, with labels compared by name. The same label twice answers false.
bool CktMarkerUtilities::AreTextLabelsInSameExclusiveGroup(CktDocument* host, const CString& first, const CString& second)
{
    using namespace CktMarkerUtilitiesDetail;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    if (legend == nullptr || first == second)
        return false;
    return FirstOf(legend->GetTextLabelMarkersSets(),
                   [&](CktTextLabelMarkersSet* set) { return IsExclusive(set) && HoldsLabel(set, first) && HoldsLabel(set, second); })
           != nullptr;
}

// Tests the topic against a legend marker, with the marker's type choosing which topic value is
// read. The task property may be null, so each test that uses it checks that first. A marker type
// without a test here answers false.
bool CktMarkerUtilities::TopicHasMarker(CktTopic* topic, CktMarker* marker)
{
    using namespace CktMarkerUtilitiesDetail;
    if (topic == nullptr || marker == nullptr)
        return false;
    CktTaskProperty* task = topic->FindTaskProperty();
    // The colour in effect is compared even when it is the default, so a topic without a colour of
    // its own can match too.
    if (auto* text = dynamic_cast<CktTextColorMarker*>(marker))
        return FontColorOf(topic, nullptr) == text->GetTextColorProperty()->m_textColor.GetValue();
    if (auto* fill = dynamic_cast<CktFillColorMarker*>(marker))
        return FillColorOf(topic, nullptr) == fill->GetFillColorProperty()->m_fillColor.GetValue();
    if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(marker))
        return task != nullptr && !task->m_taskPercentage.IsNull()
               && task->m_taskPercentage.GetValue() == percentage->GetTaskPercentageProperty()->m_taskPercentage.GetValue();
    if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(marker))
        return task != nullptr && !task->m_taskPriority.IsNull()
               && task->m_taskPriority.GetValue() == priority->GetTaskPriorityProperty()->m_taskPriority.GetValue();
    // The resources are one text on the topic, so it is split into a list before the name is
    // looked up.
    if (dynamic_cast<CktTaskResourceMarker*>(marker) != nullptr)
        return HasResources(task) && CktSeparatedStringList(task->m_resources.GetValue(), false).Contains(NameOf(marker));
    if (dynamic_cast<CktTaskCategoryMarker*>(marker) != nullptr)
        return HasCategories(task) && CktSeparatedStringList(task->m_categories.GetValue(), false).Contains(NameOf(marker));
    if (auto* icon = dynamic_cast<CktIconMarker*>(marker)) {
        CktIconsProperty* icons = topic->FindIconsProperty();
        const CktIconSignature signature = SignatureOf(icon);
        // The null test sits in the loop condition, so a topic without icons falls through to
        // false.
        for (uint32_t index = 0; icons != nullptr && index < icons->GetIconsCount(); ++index)
            if (SignatureOfIconAt(icons, index) == signature)
                return true;
        return false;
    }
    if (dynamic_cast<CktTextLabelMarker*>(marker) != nullptr) {
        CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
        return labels != nullptr && labels->HasTextLabel(NameOf(marker));
    }
    return false;
}

// Does what TopicHasMarker does, but for a record of a value found on topics, so it compares with
// the record's value and needs no legend.
bool CktMarkerUtilities::TopicHasDynamicMarker(CktTopic* topic, CktDynamicMarker* record)
{
    using namespace CktMarkerUtilitiesDetail;
    if (topic == nullptr || record == nullptr)
        return false;
    CktTaskProperty* task = topic->FindTaskProperty();
    if (auto* text = dynamic_cast<CktDynamicTextColorMarker*>(record))
        return FontColorOf(topic, nullptr) == text->GetValue();
    if (auto* fill = dynamic_cast<CktDynamicFillColorMarker*>(record))
        return FillColorOf(topic, nullptr) == fill->GetValue();
    // The record holds a step, so the topic's percentage is converted before the comparison.
    if (auto* percentage = dynamic_cast<CktDynamicTaskPercentageMarker*>(record))
        return task != nullptr && !task->m_taskPercentage.IsNull()
               && CktAppDataModelUtilities::PercentToTaskPercentage(task->m_taskPercentage.GetValue()) == percentage->GetValue();
    if (auto* priority = dynamic_cast<CktDynamicTaskPriorityMarker*>(record))
        return task != nullptr && !task->m_taskPriority.IsNull() && task->m_taskPriority.GetValue() == priority->GetValue();
    if (auto* resource = dynamic_cast<CktDynamicTaskResourceMarker*>(record))
        return HasResources(task) && CktSeparatedStringList(task->m_resources.GetValue(), false).Contains(resource->GetValue());
    if (auto* category = dynamic_cast<CktDynamicTaskCategoryMarker*>(record))
        return HasCategories(task) && CktSeparatedStringList(task->m_categories.GetValue(), false).Contains(category->GetValue());
    if (auto* icon = dynamic_cast<CktDynamicIconMarker*>(record)) {
        CktIconsProperty* icons = topic->FindIconsProperty();
        // CollectTopicMarkers can store a null picture, and SignatureOf reads the image without a
        // test, so this has to come first.
        if (icon->GetValue() == nullptr)
            return false;
        const CktIconSignature signature = SignatureOf(icon->GetValue());
        for (uint32_t index = 0; icons != nullptr && index < icons->GetIconsCount(); ++index)
            if (SignatureOfIconAt(icons, index) == signature)
                return true;
        return false;
    }
    if (auto* label = dynamic_cast<CktDynamicTextLabelMarker*>(record)) {
        CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
        return labels != nullptr && labels->HasTextLabel(label->GetValue());
    }
    return false;
}

// Walks the topics and enters each distinct value into the caller's maps, limited to the kinds the
// maps ask for. With onlyUnlisted set, values that the legend names are left out. With makeRecords
// off only the keys are entered, which is enough for a yes or no question. Nothing is done without
// a central topic.
void CktMarkerUtilities::CollectTopicMarkers(CktDocument* host, bool onlyUnlisted, CktMarkerValueMaps& maps, bool makeRecords,
                                             bool allTopics)
{
    using namespace CktMarkerUtilitiesDetail;
    CktTopic* central = host != nullptr ? host->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return;
    // The legend is read only when it is needed. Otherwise the sets stay empty, which does no harm
    // as Collect then ignores the listed flag.
    const LegendValues legend(onlyUnlisted ? LegendOf(host) : nullptr);
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktView* view = host->GetActiveView();
    // Visible topics alone are walked only if the caller asked for that and a view is active;
    // without a view the walk falls back to the full iterator.
    std::unique_ptr<CktTopicIterator> walk(!allTopics && view != nullptr ? new CktVisibleTopicsIterator(view, central, &options, false)
                                                                         : new CktTopicIterator(central, &options));
    for (CktTopic* topic = walk->GetCurrentTopic(); topic != nullptr; topic = walk->MoveNext() ? walk->GetCurrentTopic() : nullptr) {
        CktTaskProperty* task = topic->FindTaskProperty();
        bool isDefault = false;
        if (maps.Wants(CktMarkerValueMaps::kTextColors)) {
            const uint32_t color = FontColorOf(topic, &isDefault);
            // A default colour was not chosen for this topic, so it is not collected as a marker
            // value.
            if (!isDefault)
                Collect(maps.m_textColors, color, legend.textColors.count(color) != 0, onlyUnlisted, makeRecords,
                        [&] { return new CktDynamicTextColorMarker(color); });
        }
        if (maps.Wants(CktMarkerValueMaps::kFillColors)) {
            const uint32_t color = FillColorOf(topic, &isDefault);
            // Only a colour with a non-zero top byte passes: 0x00FF0000 is skipped, while
            // 0x01FF0000 is kept.
            if (color > 0xFFFFFF && !isDefault)
                Collect(maps.m_fillColors, color, legend.fillColors.count(color) != 0, onlyUnlisted, makeRecords,
                        [&] { return new CktDynamicFillColorMarker(color); });
        }
        if (maps.Wants(CktMarkerValueMaps::kPriorities) && task != nullptr && !task->m_taskPriority.IsNull()) {
            const EktTaskPriority priority = task->m_taskPriority.GetValue();
            Collect(maps.m_priorities, priority, legend.priorities.count(static_cast<int>(priority)) != 0, onlyUnlisted, makeRecords,
                    [&] { return new CktDynamicTaskPriorityMarker(priority); });
        }
        if (maps.Wants(CktMarkerValueMaps::kPercentages) && task != nullptr && !task->m_taskPercentage.IsNull()) {
            // The step is the key, so topics whose percentages convert to the same step share one
            // entry.
            const uint8_t step = CktAppDataModelUtilities::PercentToTaskPercentage(task->m_taskPercentage.GetValue());
            Collect(maps.m_percentages, step, legend.steps.count(step) != 0, onlyUnlisted, makeRecords,
                    [&] { return new CktDynamicTaskPercentageMarker(step); });
        }
        std::vector<CString> names;
        if (maps.Wants(CktMarkerValueMaps::kResources) && HasResources(task)) {
            CktSeparatedStringList(task->m_resources.GetValue(), false).GetStrings(names);
            for (const CString& name : names)
                Collect(maps.m_resources, name, legend.resources.count(name) != 0, onlyUnlisted, makeRecords,
                        [&] { return new CktDynamicTaskResourceMarker(name); });
        }
        if (maps.Wants(CktMarkerValueMaps::kCategories) && HasCategories(task)) {
            CktSeparatedStringList(task->m_categories.GetValue(), false).GetStrings(names);
            for (const CString& name : names)
                Collect(maps.m_categories, name, legend.categories.count(name) != 0, onlyUnlisted, makeRecords,
                        [&] { return new CktDynamicTaskCategoryMarker(name); });
        }
        // A kind that is not wanted gives null here, and the loop below then does not run. Text
        // labels are handled the same way.
        CktIconsProperty* icons = maps.Wants(CktMarkerValueMaps::kIcons) ? topic->FindIconsProperty() : nullptr;
        for (uint32_t index = 0; icons != nullptr && index < icons->GetIconsCount(); ++index) {
            const CktIconSignature signature = SignatureOfIconAt(icons, index);
            // The image is fetched inside the function, so only for a signature met for the first
            // time with records wanted. The cast gives null if the image object is of another
            // type.
            Collect(maps.m_icons, signature, legend.icons.count(signature) != 0, onlyUnlisted, makeRecords, [&] {
                return new CktDynamicIconMarker(dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(index)));
            });
        }
        CktTextLabelsProperty* labels = maps.Wants(CktMarkerValueMaps::kTextLabels) ? topic->FindTextLabelsProperty() : nullptr;
        for (uint32_t index = 0; labels != nullptr && index < labels->GetTextLabelsCount(); ++index) {
            const CString name = labels->GetTextLabelNameAt(index);
            Collect(maps.m_textLabels, name, legend.labels.count(name) != 0, onlyUnlisted, makeRecords,
                    [&] { return new CktDynamicTextLabelMarker(name); });
        }
    }
}

// Collects only resources, and only those the legend does not name, so a listed name answers false
// even when topics use it. Records are not needed, as the key alone is tested.
bool CktMarkerUtilities::IsUnlistedTaskResourceUsed(CktDocument* host, const CString& name, bool allTopics)
{
    CktMarkerValueMaps maps(CktMarkerValueMaps::kResources);
    CollectTopicMarkers(host, true, maps, false, allTopics);
    return maps.m_resources.count(name) != 0;
}

// Replaces one name in the resource or category text of each topic that has it. An empty old or
// new name stops the work before the walk.
void CktMarkerUtilities::RenameTaskListName(CktDocument* host, bool resources, const CString& formerName, const CString& newName)
{
    CktTopic* central = host != nullptr ? host->GetCentralTopic() : nullptr;
    if (central == nullptr || formerName.IsEmpty() || newName.IsEmpty())
        return;
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator walk(central, &options);
    for (CktTopic* topic = walk.GetCurrentTopic(); topic != nullptr; topic = walk.MoveNext() ? walk.GetCurrentTopic() : nullptr) {
        CktTaskProperty* task = topic->FindTaskProperty();
        if (task == nullptr)
            continue;
        // This must be a reference, because the new text is written back to the topic through it.
        auto& value = resources ? task->m_resources : task->m_categories;
        if (value.IsNull() || value.GetValue().IsEmpty())
            continue;
        CktSeparatedStringList names(value.GetValue(), false);
        // A topic that already has the new name is left alone, so the name is not listed twice.
        // The value is written only after a rename that succeeded, which leaves other topics
        // unchanged.
        if (names.Contains(formerName) && !names.Contains(newName) && names.Rename(formerName, newName))
            value.SetValue(names.GetText());
    }
}

// Picks the text for a new marker by the kind of its group. Null, or a kind that is not tested
// here, gives an empty string.
CString CktMarkerUtilities::GetNewMarkerDefaultName(CObject* group)
{
    const __CFString* key = nullptr;
    if (group == nullptr)
        return CString();
    if (group->IsKindOf(CktStaticTextColorMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_FONT_COLOR_MARKER");
    else if (group->IsKindOf(CktStaticFillColorMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_FILL_COLOR_MARKER");
    else if (dynamic_cast<CktIconMarkersSet*>(group) != nullptr || group->IsKindOf(CktStaticIconMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_ICON_MARKER");
    else if (group->IsKindOf(CktStaticTaskResourceMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_RESOURCE_MARKER");
    else if (dynamic_cast<CktTextLabelMarkersSet*>(group) != nullptr)
        key = CFSTR("IDS_NEW_TEXT_MARKER");
    else if (group->IsKindOf(CktStaticTaskPriorityMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_PRIORITY_MARKER");
    else if (group->IsKindOf(CktStaticTaskPercentageMarkerGroup::GetThisClass()))
        key = CFSTR("IDS_NEW_PERCENTAGE_MARKER");
    CString name;
    if (key != nullptr)
        name.LoadString(key);
    return name;
}

// Builds one line for each legend group with a label on the topic, followed by the labels that no
// group names, one per line. Say the group Status lists Open and Done, and the topic has Done,
// Misc and Open. The text is then "Status: Open, Done" and "Misc" on the next line. Within a group
// the order is the legend's and not the topic's. When group names are hidden the first line is
// just "Open, Done".
CString CktMarkerUtilities::GetTopicTextLabelsText(CktDocument* host, CktTopic* topic)
{
    using namespace CktMarkerUtilitiesDetail;
    CktTextLabelsProperty* labels = topic != nullptr ? topic->FindTextLabelsProperty() : nullptr;
    if (labels == nullptr || labels->GetTextLabelsCount() == 0)
        return CString();
    CktMap* map = host != nullptr ? host->GetMap() : nullptr;
    // The properties are asked for only if they exist; otherwise group names are shown.
    const bool hideGroupName =
        map != nullptr && map->HasDocumentGroupProperty()
        && map->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideTextLabelGroupName.GetValue();
    CString text;
    std::set<CString> grouped;
    CktMarkersSetGroupProperty* legend = LegendOf(host);
    FirstOf(legend != nullptr ? legend->GetTextLabelMarkersSets() : nullptr, [&](CktTextLabelMarkersSet* set) {
        CString line;
        FirstOf(set->GetTextLabelMarkers(), [&](CktTextLabelMarker* marker) {
            const CString name = NameOf(marker);
            // The name is noted even when the topic lacks it. The loop at the end only asks
            // whether some group names a label, so the extra entries do not matter.
            grouped.insert(name);
            if (labels->HasTextLabel(name)) {
                if (!line.IsEmpty())
                    line += CString(u", ");
                line += name;
            }
            return false;
        });
        // A group without a label on this topic adds no line, not even its name.
        if (!line.IsEmpty()) {
            if (!hideGroupName)
                text += set->GetNameProperty()->m_name.GetValue() + CString(u": ");
            text += line + CString(u"\n");
        }
        return false;
    });
    for (uint32_t index = 0; index < labels->GetTextLabelsCount(); ++index) {
        const CString name = labels->GetTextLabelNameAt(index);
        if (grouped.count(name) == 0)
            text += name + CString(u"\n");
    }
    // Each line was added with a line break, so the last one has to be taken off.
    text.Trim();
    return text;
}

/*
 * Sorts the one marker collection its constructor was given. Execute calls SortList, which reads
 * the present order, sorts by a key for each marker, has Arrange swap the nodes under their parent
 * element and tells the document that its legend changed. The swaps record nothing, so SortList
 * hands the command processor a SortCallback with the ids of both orders. Undo and redo then reach
 * Arrange again through its Restore.
 */
#include "CktSortMarkerGroupCommand.h"

#include "CktCommandCallback.h"
#include "CktCommandProcessor.h"
#include "CktDataModelHostInternal.h"
#include "CktDataModelObject.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktNameProperty.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageMarkerCollection.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityMarkerCollection.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTaskResourceMarkerCollection.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktXmlElement.h"
#include "CktXmlElementInternal.h"
#include "CktXmlNode.h"
#include "CktXmlNodeList.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSortMarkerGroupCommand, CktCommand)

namespace CktSortMarkerGroupDetail {

// Puts the objects, children of one element, in the order given into the places they hold
// between them; the element's other children stay where they are. The objects exchange places
// without leaving: no hook runs and nothing is recorded.
void Arrange(const std::vector<CktDataModelObject*>& order)
{
    // The parent comes from the first object alone; the comparison of counts below catches objects
    // that are not its children.
    CktXmlElement* owner = order.empty() ? nullptr : order.front()->GetParentElement();
    if (owner == nullptr)
        return;
    const std::unordered_set<const CktXmlNode*> members(order.begin(), order.end());
    std::vector<CktXmlNode*> places;
    places.reserve(order.size());
    // Collects the nodes in their present order, which gives the places to fill. Other children
    // are passed over and so keep theirs.
    for (CktXmlNode* node = owner->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
        if (members.count(node) != 0)
            places.push_back(node);
    }
    // The counts differ when an object is not a child of this element or is listed twice; nothing
    // is moved then.
    if (places.size() != order.size())
        return;
    std::unordered_map<const CktXmlNode*, size_t> placeOf;
    for (size_t index = 0; index < places.size(); ++index)
        placeOf[places[index]] = index;
    auto* elements = static_cast<CktXmlElementInternal*>(owner);
    // Fills the places from the front with at most one swap for each. With places A, B, C and the
    // order C, A, B, index 0 swaps A and C, giving C, B, A; index 1 swaps B and A, giving C, A, B;
    // index 2 already fits.
    for (size_t index = 0; index < order.size(); ++index) {
        if (places[index] == order[index])
            continue;
        const size_t other = placeOf[order[index]];
        elements->SwapNodesInternal(places[index], places[other]);
        // The vector and the map must follow the swap, or a later step would look for a node where
        // it no longer stands.
        std::swap(places[index], places[other]);
        placeOf[places[index]] = index;
        placeOf[places[other]] = other;
    }
}

// The legend's lists changed: the views show them anew.
void TellLegendChanged(CktDocument* document)
{
    static_cast<CktDataModelHostInternal*>(document)->MarkersSetGroupModified();
}

// Takes a sort back by putting the list in its former order again before undo replays the rest
// of the record, and sorts again once redo has replayed it. The markers are held by their ids:
// undo and redo of later commands make them anew.
class SortCallback : public CktCommandCallback {
public:
    SortCallback(CktDocument* document, std::vector<CktId> before, std::vector<CktId> after)
        : m_pDocument(document), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void OnBeforeUndo() override { Restore(m_before); }
    void OnAfterRedo() override { Restore(m_after); }
    bool IsUndoing() const override { return true; }

private:
    void Restore(const std::vector<CktId>& ids)
    {
        std::vector<CktDataModelObject*> order;
        order.reserve(ids.size());
        for (const CktId& id : ids) {
            CktDataModelObject* object = m_pDocument->FindDataModelObjectById(id);
            // A marker that is not found, or has another parent than the first, ends the restore
            // before anything is moved, and the views are not told.
            if (object == nullptr || (!order.empty() && object->GetParentElement() != order.front()->GetParentElement()))
                return;
            order.push_back(object);
        }
        Arrange(order);
        TellLegendChanged(m_pDocument);
    }

    CktDocument* m_pDocument;
    // Both lists hold the ids of the same markers: this one in the order before the sort, the next
    // in the order after it.
    std::vector<CktId> m_before;
    std::vector<CktId> m_after;
};

std::vector<CktId> IdsOf(const std::vector<CktDataModelObject*>& objects)
{
    std::vector<CktId> ids;
    ids.reserve(objects.size());
    for (const CktDataModelObject* object : objects)
        ids.push_back(object->GetObjectId());
    return ids;
}

// Puts the markers of the list in the order of their keys (stable), in place; the undo record
// keeps the former order. Nothing happens when the order does not change.
template <class TCollection, class Key, class Less>
void SortList(CktDocument* document, TCollection* markers, bool ascending, Key key, Less less)
{
    using TMarker = std::remove_pointer_t<decltype(markers->GetHead())>;
    // Serves twice: to see whether the sort changes anything, and as the order that undo goes back
    // to.
    std::vector<CktDataModelObject*> before;
    for (POSITION position = markers->GetHeadPosition(); position != nullptr;)
        before.push_back(markers->GetNext(position));
    // Pairs each marker with its key, so that a key is read once and not again in each comparison.
    // The call to front() stands inside decltype and is not evaluated, so an empty list does no
    // harm here.
    std::vector<std::pair<decltype(key(static_cast<TMarker*>(before.front()))), CktDataModelObject*>> keyed;
    keyed.reserve(before.size());
    for (CktDataModelObject* marker : before)
        keyed.emplace_back(key(static_cast<TMarker*>(marker)), marker);
    std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
        // Descending order swaps the operands instead of negating the result. Equal keys then give
        // false both ways, as std::stable_sort requires, and such markers keep their order in
        // either direction.
        return ascending ? less(a.first, b.first) : less(b.first, a.first);
    });
    std::vector<CktDataModelObject*> after;
    after.reserve(keyed.size());
    for (const auto& entry : keyed)
        after.push_back(entry.second);
    // Already in order: no swap, no message to the views and no undo entry.
    if (after == before)
        return;
    Arrange(after);
    TellLegendChanged(document);
    CktCommandProcessor* processor = document->GetCommandProcessor();
    // While the processor emits no rollback deltas, or when there is none, the sort stands without
    // a callback to take it back.
    if (processor != nullptr && processor->IsEmittingRollbackDeltasEnabled())
        processor->AddCallback(new SortCallback(document, IdsOf(before), IdsOf(after)));
}

template <class TMarker>
CString NameKey(TMarker* marker)
{
    // Needs a marker that has a name property. The value is returned as a copy, which the sort
    // keeps as its key.
    return marker->GetNameProperty()->m_name.GetValue();
}

bool NameLess(const CString& a, const CString& b)
{
    // Names that differ in case alone, such as "Ann" and "ann", are less in neither direction and
    // so count as equal.
    return a.CompareNoCase(b) < 0;
}

}  // namespace CktSortMarkerGroupDetail

// The four constructors differ in the pointer they set. The other three pointers stay null, and
// Execute tells by them which list to sort and by which key.
CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskResourceMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pResources(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTextLabelMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pTextLabels(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskPriorityMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pPriorities(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::CktSortMarkerGroupCommand(CktDocument* document, CktTaskPercentageMarkerCollection* markers)
    : CktCommand(document), CktObjectModelCommand(this), m_pPercentages(markers)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SORT_MARKERS_GROUP"));
}

CktSortMarkerGroupCommand::~CktSortMarkerGroupCommand() = default;

void CktSortMarkerGroupCommand::Execute()
{
    using namespace CktSortMarkerGroupDetail;
    const auto numberLess = [](int a, int b) { return a < b; };
    if (m_pResources != nullptr && !m_pResources->IsEmpty())
        SortList(m_pDocument, m_pResources, m_ascending, NameKey<CktTaskResourceMarker>, NameLess);
    if (m_pTextLabels != nullptr && !m_pTextLabels->IsEmpty())
        SortList(m_pDocument, m_pTextLabels, m_ascending, NameKey<CktTextLabelMarker>, NameLess);
    // Priorities and percentages are compared as numbers: 5 comes before 10, which a comparison as
    // text would turn round.
    if (m_pPriorities != nullptr && !m_pPriorities->IsEmpty())
        SortList(m_pDocument, m_pPriorities, m_ascending,
                 [](CktTaskPriorityMarker* m) { return static_cast<int>(m->GetTaskPriorityProperty()->m_taskPriority.GetValue()); },
                 numberLess);
    if (m_pPercentages != nullptr && !m_pPercentages->IsEmpty())
        SortList(m_pDocument, m_pPercentages, m_ascending,
                 [](CktTaskPercentageMarker* m) { return static_cast<int>(m->GetTaskPercentageProperty()->m_taskPercentage.GetValue()); },
                 numberLess);
    // Also set when the list was empty or already in order: IsSucceeded tells that Execute ran
    // through, not that a marker moved.
    m_firstFlag = true;
}

/*
 * Removes topics while keeping their children. For each topic, ExecuteOnObject takes the children
 * into two clips, deletes the topic, inserts the clips at its old place and then restores
 * relationships. m_pPromoted carries the inserted children to Execute, which builds the new
 * selection from them once the base class has run. Since that run changes the tree, the object to
 * fall back to is chosen beforehand and kept as an id.
 */
#include "CktRemoveTopicCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFloatingTopicsProperty.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktSelectionCommand.h"
#include "CktSnapFloatingTopicCommand.h"
#include "CktSubTopicsProperty.h"
#include "CktTopic.h"
#include "CktTopicClip.h"
#include "CktTopicCollection.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveTopicCommand, CktObjectCollectionCommand)

CktRemoveTopicCommand::CktRemoveTopicCommand(CktDocument* document, bool updateSelection)
    : CktObjectCollectionCommand(document, false, true, false),
      m_updateSelection(updateSelection),
      m_pPromoted(new CktDataModelObjectCollection())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE"));
}

CktRemoveTopicCommand::~CktRemoveTopicCommand()
{
    delete m_pPromoted;
}

// Accepts a topic only if it lacks the root bit and has no parent boundary. The second parameter
// is never written, so a caller must initialise it.
bool CktRemoveTopicCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    auto* topic = static_cast<CktTopic*>(object);
    return (topic->GetTopicKind() & TopicKindRoot) == 0 && topic->GetParentBoundary() == nullptr;
}

namespace CktRemoveTopicCommandSupport {

// Copies the list so that the caller can take children away without walking a list that changes
// under it. A null list gives an empty vector.
std::vector<CktTopic*> Children(CktTopicCollection* list)
{
    std::vector<CktTopic*> topics;
    for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;)
        topics.push_back(list->GetNext(pos));
    return topics;
}

}  // namespace CktRemoveTopicCommandSupport

void CktRemoveTopicCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // Cleared on each call, before the test. After several removals the list therefore holds only
    // the children promoted by the last call, and none if that object was refused.
    m_pPromoted->RemoveAll();
    bool unused = false;
    if (!CanExecuteOnObject(object, unused))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    // Whatever is needed from the topic is read now, because it is deleted before its children are
    // inserted again.
    CktTopic* next = topic->GetNextSibling();
    CktDataModelObject* parent = topic->GetParentDataModelObject();
    const bool main = topic->IsMainTopic();
    const bool freeFloating = (topic->GetTopicKind() & TopicKindLabel) != 0;
    float mainX = topic->GetOffsetProperty()->GetCX();
    CktView* view = m_pDocument->GetActiveView();

    // Sub-topics first, then floating topics, each list in its order.
    CktTopicClip subTopics;
    CktTopicClip floatingTopics;
    using CktRemoveTopicCommandSupport::Children;
    for (int list = 0; list < 2; ++list) {
        for (CktTopic* child : Children(list == 0 ? topic->GetSubTopics() : topic->GetFloatingTopics())) {
            // Children of a main topic take its horizontal offset and keep their own vertical one:
            // with the topic at 120 and a child at (30, -40), the child gets (120, -40). Children
            // of a free-floating topic take the left and the largest y of their bounds in the
            // view, which must be read while they are still in place. Other children keep their
            // offset.
            if (main) {
                child->GetOffsetProperty()->SetOffset(mainX, child->GetOffsetProperty()->GetCY());
            } else if (freeFloating && view != nullptr) {
                const CktFloatRect bounds = view->GetObjectBounds(child);
                child->GetOffsetProperty()->SetOffset(bounds.GetMinX(), bounds.GetMaxY());
            }
            // A free-floating topic's children all become floating topics.
            (list == 0 && !freeFloating ? subTopics : floatingTopics).Take(child);
        }
    }
    // Comes after both lists have gone into the clips, so that the children are not deleted along
    // with the topic.
    topic->Delete();

    std::vector<CktTopic*> promoted;
    if (parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic)) {
        auto* parentTopic = static_cast<CktTopic*>(parent);
        // The old next sibling can mark the place only in the list it belongs to. For an ordinary
        // topic followed by a sub-topic, the sub-topics are inserted with that sibling as their
        // place and the floating topics with null.
        const bool floatingPlace = freeFloating || next == nullptr || next->IsFloatingTopic();
        for (CktTopic* inserted : subTopics.InsertInto(parentTopic->GetSubTopicsProperty(), floatingPlace ? nullptr : next))
            promoted.push_back(inserted);
        for (CktTopic* inserted : floatingTopics.InsertInto(parentTopic->GetFloatingTopicsProperty(),
                                                            freeFloating && next != nullptr && next->IsFloatingTopic() ? next : nullptr))
            promoted.push_back(inserted);
    } else if (parent != nullptr && parent->IsKindOf(&CktRelationship::classCktRelationship)) {
        // A relationship has a single list for both clips, so both use the same next sibling.
        auto* relationship = static_cast<CktRelationship*>(parent);
        for (CktTopicClip* clip : {&subTopics, &floatingTopics}) {
            for (CktTopic* inserted : clip->InsertInto(relationship->GetFloatingTopicsProperty(), next))
                promoted.push_back(inserted);
        }
    }
    // A relationship between a sub-topic and a floating topic waits for both.
    subTopics.RestoreRelationships();
    floatingTopics.RestoreRelationships();
    for (CktTopic* inserted : promoted) {
        m_pPromoted->AddTail(inserted);
        // The kind is read after insertion, since a child's kind can differ in its new place; a
        // former sub-topic may now be a floating one.
        if ((inserted->GetTopicKind() & TopicKindLabel) != 0) {
            CktSnapFloatingTopicCommand snap(m_pDocument, inserted);
            snap.m_allPrioritised = true;
            CktCommand::ProcessInDocument(&snap);
        }
    }
}

bool CktRemoveTopicCommand::IsRemoved(CktDataModelObject* object) const
{
    // The walk starts at the object itself and climbs its parents, so a descendant of a collected
    // object counts as removed too. Null gives false.
    for (CktDataModelObject* walk = object; walk != nullptr; walk = walk->GetParentDataModelObject()) {
        if (m_pCollection->Find(walk) != nullptr)
            return true;
    }
    return false;
}

// False also when there is no document, view or central topic.
bool CktRemoveTopicCommand::IsCentralHidden() const
{
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    return view != nullptr && central != nullptr && view->IsTopicHiddenInView(central);
}

// Must run before the removal, as it starts from the last topic's siblings and parents. Candidates
// are tried in order: the topic itself if it is the root, the central topic for a main topic, a
// visible sibling, the nearest ancestor that stays, and last the relationship that holds the
// topic.
CktDataModelObject* CktRemoveTopicCommand::FindObjectToSelect()
{
    CktTopic* last = GetLastTopic();
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    if (last == nullptr)
        return nullptr;
    // CanExecuteOnObject refuses a root topic, so it survives and can stay selected.
    if ((last->GetTopicKind() & TopicKindRoot) != 0)
        return IsCentralHidden() ? nullptr : last;
    if (last->IsMainTopic() && !IsCentralHidden())
        return m_pDocument->GetCentralTopic();
    // The previous visible sibling, else the next one.
    CktTopic* sibling = nullptr;
    // The nearest visible sibling wins, and the second loop runs only if this one found none.
    // Among A, B, C, D with C last, B is taken; if B is hidden, A; if both are hidden, D. Without
    // a view every sibling counts as visible.
    for (CktTopic* walk = last->GetPreviousSibling(); walk != nullptr && sibling == nullptr; walk = walk->GetPreviousSibling()) {
        if (view == nullptr || view->IsObjectVisible(walk, false))
            sibling = walk;
    }
    for (CktTopic* walk = last->GetNextSibling(); walk != nullptr && sibling == nullptr; walk = walk->GetNextSibling()) {
        if (view == nullptr || view->IsObjectVisible(walk, false))
            sibling = walk;
    }
    // Only the sibling found is checked for removal. When B and C of A, B, C are removed, B is
    // found and rejected, and the search moves to the parents without trying A.
    if (sibling != nullptr && sibling != last && !IsRemoved(sibling))
        return sibling;
    CktDataModelObject* walk = last->GetParentDataModelObject();
    while (walk != nullptr && walk->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(walk);
        if ((topic->GetTopicKind() & TopicKindRoot) != 0)
            return IsCentralHidden() ? nullptr : topic;
        if (!IsRemoved(topic))
            return topic;
        walk = topic->GetParentDataModelObject();
    }
    if (walk != nullptr && walk->IsKindOf(&CktRelationship::classCktRelationship)) {
        auto* relationship = static_cast<CktRelationship*>(walk);
        // The relationship qualifies only if it is not in the collection and neither of its ends
        // is being removed.
        if (m_pCollection->Find(relationship) == nullptr && !IsRemoved(relationship->GetConnectionObject(0))
            && !IsRemoved(relationship->GetConnectionObject(1)))
            return relationship;
    }
    return nullptr;
}

void CktRemoveTopicCommand::Execute()
{
    // An id and not a pointer, because the removal may delete the object or create it again under
    // the same id. It stays null when nothing suitable is found.
    CktId fallback;
    if (m_updateSelection) {
        if (CktDataModelObject* found = FindObjectToSelect(); found != nullptr && found->HasObjectId())
            fallback = found->GetObjectId();
    }
    CktObjectCollectionCommand::Execute();
    if (!m_updateSelection)
        return;
    CktSelectionCommand selection(m_pDocument);
    // An object that is already selected is taken out first, so that it is added anew in the order
    // of these calls.
    auto reselect = [&selection](CktDataModelObject* object) {
        if (selection.IsSelected(object))
            selection.RemoveFromSelection(object);
        selection.AddToSelection(object);
    };
    // Promoted children take precedence; the fallback serves only when the last removal promoted
    // none, such as for a topic without children. The lookup by id may still find nothing, and
    // then no object is added.
    if (!m_pPromoted->IsEmpty()) {
        for (POSITION pos = m_pPromoted->GetHeadPosition(); pos != nullptr;)
            reselect(m_pPromoted->GetNext(pos));
    } else if (!fallback.IsNull()) {
        if (CktDataModelObject* found = m_pDocument->FindDataModelObjectById(fallback))
            reselect(found);
    }
    CktCommand::ProcessInDocument(&selection);
    // Runs after the new selection has been processed, so that it works on that selection and not
    // on the old one.
    CktUnselectHiddenObjectsCommand unselect(m_pDocument);
    CktCommand::ProcessInDocument(&unselect);
}

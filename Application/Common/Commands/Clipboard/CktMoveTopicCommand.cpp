/*
 * Moves a topic by copying its subtree to a private clipboard, deleting the original and pasting
 * the copy at the destination. The mode and the target are first turned into a parent topic or
 * relationship plus a sibling to insert before, and a destination that would vanish with the
 * original is refused. After the paste the new topic is put on the side of its neighbours and the
 * growth of its new parent's sub-topics is adjusted.
 */
#include "CktMoveTopicCommand.h"

#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktClipboard.h"
#include "CktDataModelObjectCollection.h"
#include "CktOffsetCommand.h"
#include "CktRelationship.h"
#include "CktTopic.h"
#include "EktTopicGrowth.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMoveTopicCommand, CktObjectCollectionCommand)

namespace CktMoveTopicSupport {
enum : uint32_t { SideLeft = 0, SideRight = 1, SideUp = 2, SideDown = 3 };

// Whether deleting the topic deletes the object too: the object lies in the topic's subtree, or
// on a relationship connected to something that goes with it. Each relationship is looked at once.
bool GoesWith(CktDataModelObject* object, CktTopic* topic, std::vector<CktDataModelObject*>& seen)
{
    // The climb starts at the object itself, so the topic counts as going with itself. For a
    // callout on a relationship, the climb reaches the relationship, and each of its two ends is
    // then followed upwards in the same way: if one end lies below the topic, the answer is true.
    for (CktDataModelObject* up = object; up != nullptr; up = up->GetParentDataModelObject()) {
        if (up == topic)
            return true;
        if (!up->IsKindOf(&CktRelationship::classCktRelationship) || std::find(seen.begin(), seen.end(), up) != seen.end())
            continue;
        // The list is shared by the whole recursion. Without it, relationships connected to each
        // other would be followed round in circles for ever.
        seen.push_back(up);
        for (uint32_t end = 0; end < 2; ++end) {
            CktDataModelObject* connected = static_cast<CktRelationship*>(up)->GetConnectionObject(end);
            if (connected != nullptr && GoesWith(connected, topic, seen))
                return true;
        }
    }
    return false;
}

bool GoesWith(CktDataModelObject* object, CktTopic* topic)
{
    std::vector<CktDataModelObject*> seen;
    return GoesWith(object, topic, seen);
}
}  // namespace CktMoveTopicSupport

CktMoveTopicCommand::CktMoveTopicCommand(CktDocument* document, CktDataModelObject* topic, CktDataModelObject* target, bool)
    : CktObjectCollectionCommand(document, topic, false, false, false), CktObjectModelCommand(this), m_pTarget(target)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MOVETOPIC"));
}

CktMoveTopicCommand::~CktMoveTopicCommand() = default;

// Every object is let through here. The real tests are in ExecuteOnObject, so a caller learns of a
// refused move from GetMovedTopic returning null.
bool CktMoveTopicCommand::CanExecuteOnObject(CktDataModelObject*, bool&)
{
    return true;
}

void CktMoveTopicCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // Cleared before the first test, so that an early return never leaves the topic of a previous
    // run behind.
    m_pMovedTopic = nullptr;
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic) || m_pTarget == nullptr || m_mode > kModeFloatingAfter)
        return;
    auto* moved = static_cast<CktTopic*>(object);
    if ((moved->GetTopicKind() & TopicKindRoot) != 0)
        return;
    CktTopic* target = m_pTarget->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(m_pTarget) : nullptr;
    CktRelationship* relationship =
        m_pTarget->IsKindOf(&CktRelationship::classCktRelationship) ? static_cast<CktRelationship*>(m_pTarget) : nullptr;

    // The destination: a parent topic or relationship and the topic to insert before.
    CktTopic* parent = nullptr;
    CktTopic* before = nullptr;
    const bool floating = m_mode >= kModeFloating;
    // The target itself becomes the parent here. If it is a relationship, parent stays null and
    // the relationship set above is used, which the test further down admits only for the floating
    // modes.
    if (m_mode == kModeLastSubTopic || m_mode == kModeFloating) {
        parent = target;
    } else if (target != nullptr) {
        parent = target->GetParentTopic();
        relationship = target->GetParentRelationship();
        // "After the target" is expressed as "before its next sibling"; with no next sibling,
        // before is null.
        before = m_mode == kModeSubTopicBefore || m_mode == kModeFloatingBefore ? target : target->GetNextSibling();
    }
    if (parent == nullptr && (relationship == nullptr || !floating))
        return;
    // Deleting the topic must leave the destination in place: not in its own subtree, nor on a
    // relationship that goes with it.
    if (CktMoveTopicSupport::GoesWith(parent != nullptr ? static_cast<CktDataModelObject*>(parent) : relationship, moved))
        return;
    // Inserting before itself is inserting before its next sibling.
    if (before == moved)
        before = moved->GetNextSibling();

    // Through the clipboard's private file, which takes the relationships of the subtree along
    // and connects them again.
    CktClipboard clipboard(m_pDocument, m_pDocument, true);
    clipboard.BeginCopy();
    clipboard.CopyObject(moved, true, false);
    // The original is deleted only once the copy is complete; a failed copy leaves the map as it
    // was.
    if (!clipboard.EndCopy())
        return;
    // From here on neither moved nor any pointer into its subtree may be used. That is why parent,
    // relationship and before were settled and checked earlier.
    moved->Delete();
    CktDataModelObjectCollection result;
    clipboard.BeginRead(0);
    // The same sibling is handed over for both the sub-topic and the floating position; the last
    // mode argument says which list is meant.
    if (parent != nullptr)
        clipboard.PasteAsTopics(parent, before, before, true, floating ? CktClipboard::kWhereFloating : CktClipboard::kWhereSubTopics,
                                &result);
    else
        clipboard.PasteOntoRelationship(relationship, before, true, 0, &result);
    clipboard.EndRead();
    if (result.IsEmpty() || !result.GetHead()->IsKindOf(&CktTopic::classCktTopic))
        return;
    // This is the pasted topic, a different object from the one the command was given, so callers
    // must go on with GetMovedTopic.
    m_pMovedTopic = static_cast<CktTopic*>(result.GetHead());
    FixSide(m_pMovedTopic);
    if (!m_pMovedTopic->IsMainTopic()) {
        if (CktTopic* newParent = m_pMovedTopic->GetParentTopic()) {
            CktAdjustSubTopicsGrowthCommand adjust(m_pDocument, newParent, false, false, false);
            CktCommand::Process(&adjust);
        }
    }
}

// Matters only where the parent grows to two opposite sides, since there the sign of a sub-topic's
// own offset decides its side. Floating topics are left alone.
void CktMoveTopicCommand::FixSide(CktTopic* topic)
{
    using namespace CktMoveTopicSupport;
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr || topic->IsFloatingTopic())
        return;
    const uint32_t growth = parent->GetTopicGrowth();
    if (growth != TopicGrowthLeftAndRight && growth != TopicGrowthUpAndDown)
        return;
    CktTopic* previous = topic->GetPreviousSibling();
    CktTopic* next = topic->GetNextSibling();
    const uint32_t side = topic->GetTopicSide();
    const auto sideOf = [](CktTopic* t) { return t->GetTopicSide(); };
    // Which component goes to which sign: 0 none, else x or y made non-negative or negative.
    enum { None, XPositive, XNegative, YPositive, YNegative } change = None;
    // A change needs the neighbours that exist to agree on one side, with the moved topic on the
    // other. A missing neighbour does not object, but right and up need a next sibling, left and
    // down a previous one. Between a right and a left neighbour either side fits, so nothing
    // changes.
    if (next != nullptr && sideOf(next) == SideRight && side == SideLeft && (previous == nullptr || sideOf(previous) == SideRight))
        change = XPositive;
    else if (previous != nullptr && sideOf(previous) == SideLeft && side == SideRight && (next == nullptr || sideOf(next) == SideLeft))
        change = XNegative;
    else if (previous != nullptr && sideOf(previous) == SideDown && side == SideUp && (next == nullptr || sideOf(next) == SideDown))
        change = YPositive;
    else if ((previous == nullptr || sideOf(previous) == SideUp) && next != nullptr && sideOf(next) == SideUp && side == SideDown)
        change = YNegative;
    if (change == None)
        return;
    CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityKeep);
    float x = 0.0f;
    float y = 0.0f;
    offset.GetOffset(x, y);
    const auto magnitude = [](float value) { return value < 0.0f ? -value : value; };
    // Sides are read with ">= 0", so a zero offset turned negative must be below zero.
    const auto negative = [&](float value) { return value == 0.0f ? -1.0f : -magnitude(value); };
    // Only the sign changes and the distance is kept: x = -40 becomes 40 for XPositive, and 40
    // becomes -40 for XNegative, while 0 becomes -1. The other component is written back as it was
    // read.
    switch (change) {
    case XPositive:
        x = magnitude(x);
        break;
    case XNegative:
        x = negative(x);
        break;
    case YPositive:
        y = magnitude(y);
        break;
    case YNegative:
        y = negative(y);
        break;
    case None:
        break;
    }
    offset.SetOffset(x, y);
    CktCommand::Process(&offset);
}

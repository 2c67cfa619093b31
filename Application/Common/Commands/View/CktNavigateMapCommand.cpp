/*
 * Finds the object that a key leads to from the current topic or boundary, and then rebuilds,
 * extends or shrinks the selection around it. The search may change the view: a collapsed topic is
 * expanded and the map laid out before a neighbour is looked up. Execute gathers all changes in
 * one selection command, processes it once and then scrolls to the target. When no target is found
 * the selection stays as it was.
 */
#include "CktNavigateMapCommand.h"

#include "CktAdvanceTopicCommand.h"
#include "CktBoundary.h"
#include "CktCollapseCommand.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewTopicManager.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "EktTopicGrowth.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktNavigateMapCommand, CktCommand)

CktNavigateMapCommand::CktNavigateMapCommand(CktDocument* document, int32_t viewIndex) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_NAVIGATE_MAP"));
    if (document != nullptr)
        m_pView = viewIndex < 0 ? document->GetActiveView() : document->GetView(static_cast<uint32_t>(viewIndex));
}

CktNavigateMapCommand::~CktNavigateMapCommand() = default;

// The owner's summary side is the index into the table, so it is checked against the last side
// before use. In the first row kRight leads to the owner and kLeft to the summary topic; the two
// keys across that line lead nowhere.
CktDataModelObject* CktNavigateMapCommand::FindBoundaryTarget(CktDataModelObject* object) const
{
    auto* boundary = static_cast<CktBoundary*>(object);
    CktTopic* owner = boundary->GetContainingTopic();
    if (owner == nullptr)
        return nullptr;
    const uint32_t side = owner->GetSummaryTopicSide();
    // The key that points from the boundary to its owner and the one that points to its summary.
    struct Pair {
        uint32_t toOwner;
        uint32_t toSummary;
    };
    static const Pair pairs[] = {{kRight, kLeft}, {kLeft, kRight}, {kDown, kUp}, {kUp, kDown}};
    if (side > TopicSideBottom)
        return nullptr;
    if (m_direction == pairs[side].toOwner)
        return owner;
    if (m_direction == pairs[side].toSummary)
        return boundary->GetSummaryTopic();
    return nullptr;
}

// Expands the topic only when the key points the way its sub-topics grow, so that the step can
// land on one of them. The central topic and topics already open are left alone.
void CktNavigateMapCommand::ExpandWhenCollapsed(CktTopic* topic)
{
    if ((topic->GetTopicKind() & TopicKindRoot) != 0 || !m_pView->IsTopicCollapsedInView(topic))
        return;
    const uint32_t growth = topic->GetTopicGrowth();
    bool expand = false;
    if (m_direction == kLeft || m_direction == kRight) {
        CktTopic* parent = topic->GetParentTopic();
        // Sideways steps count as going into the sub-topics unless the parent is vertical and the
        // topic itself is vertical or grows as a tree.
        const bool alongRow = parent == nullptr || !parent->IsTopicVertical() || (!topic->IsTopicGrowthTree() && !topic->IsTopicVertical());
        expand = alongRow && growth == (m_direction == kLeft ? TopicGrowthLeft : TopicGrowthRight);
    } else if (m_direction == kUp) {
        expand = growth == TopicGrowthUp;
    } else if (m_direction == kDown) {
        // A tree also opens on kDown, whatever its growth direction says.
        expand = growth == TopicGrowthDown || topic->IsTopicGrowthTree();
    }
    if (!expand)
        return;
    CktCollapseCommand collapse(m_pDocument, topic, static_cast<int32_t>(m_pView->GetViewIndex()));
    collapse.SetCollapsed(false);
    CktCommand::Process(&collapse);
}

// Tries three ways in turn: from a summary topic to its boundary, the next or previous topic, and
// the neighbour in the layout. A summary topic whose key does not point back to the boundary goes
// on to the other two.
CktDataModelObject* CktNavigateMapCommand::FindTopicTarget(CktTopic* topic)
{
    // From a summary topic back towards its boundary.
    if ((topic->GetTopicKind() & TopicKindSummary) != 0) {
        if (auto* boundary = dynamic_cast<CktBoundary*>(topic->GetParentDataModelObject())) {
            CktTopic* owner = boundary->GetContainingTopic();
            // Without an owner the value lies beyond the last side, so the range check below fails
            // and the table is not read.
            const uint32_t side = owner != nullptr ? owner->GetSummaryTopicSide() : 0xFFFFFFFF;
            // The same keys as the toOwner column in FindBoundaryTarget, so pressing one key twice
            // goes from the summary topic through the boundary to its owner.
            static const uint32_t back[] = {kRight, kLeft, kDown, kUp};
            if (side <= TopicSideBottom && m_direction == back[side])
                return boundary;
        }
    }
    if (m_direction == kNext || m_direction == kPrevious) {
        CktAdvanceTopicCommand advance(m_pDocument, m_direction == kNext);
        advance.SetStartTopic(topic);
        advance.SetCurrentTopic(topic);
        return advance.GetNextTopic();
    }
    auto* controller = static_cast<CktMapViewController*>(m_pView);
    CktMapViewLayoutManager* layout = controller->GetLayoutManager();
    if (layout == nullptr)
        return nullptr;
    // The order matters: the neighbours come from the layout, which must already hold the topics
    // that were just expanded.
    ExpandWhenCollapsed(topic);
    if (controller->IsLayoutNeeded())
        controller->Layout();
    switch (m_direction) {
    case kLeft:
        return layout->GetLeftNeighbour(topic, false);
    case kRight:
        return layout->GetRightNeighbour(topic, false);
    case kUp:
        return layout->GetNeighbourTowardsMinY(topic, false);
    case kDown:
        return layout->GetNeighbourTowardsMaxY(topic, false);
    default:
        return nullptr;
    }
}

// Adds the visible topics on the same level, the given topic included. Floating topics, summary
// topics and topics in callouts add nothing.
void CktNavigateMapCommand::CollectSiblings(CktTopic* topic, CktTopicCollection& siblings) const
{
    if (topic->IsFloatingTopic() || (topic->GetTopicKind() & TopicKindSummary) != 0 || topic->IsInCallout())
        return;
    CktTopic* parent = topic->GetParentTopic();
    if (parent == nullptr)
        return;
    // Main topics are collected by side, so those on the other side of the central topic stay out.
    if (topic->IsMainTopic()) {
        if (topic->GetTopicSide() != TopicSideLeft)
            CktMapViewTopicManager::CollectRightSubTopics(parent, m_pView, siblings);
        else
            CktMapViewTopicManager::CollectLeftSubTopics(parent, m_pView, siblings);
        return;
    }
    CktTopicCollection* children = parent->GetSubTopics();
    for (POSITION pos = children->GetHeadPosition(); pos != nullptr;) {
        CktTopic* child = children->GetNext(pos);
        if (m_pView->IsTopicVisible(child, false))
            siblings.AddTail(child);
    }
}

void CktNavigateMapCommand::Execute()
{
    if (dynamic_cast<CktMapViewController*>(m_pView) == nullptr)
        return;
    CktSelectionCommand selection(m_pDocument);
    CktDataModelObject* current = selection.GetPrimaryTopic();
    // A boundary counts only when there is no primary topic, which is why a current object that is
    // no topic is handled as a boundary below.
    if (current == nullptr)
        current = selection.GetPrimaryBoundary();
    if (current == nullptr)
        return;
    auto* currentTopic = dynamic_cast<CktTopic*>(current);
    CktDataModelObject* target = currentTopic != nullptr ? FindTopicTarget(currentTopic) : FindBoundaryTarget(current);
    if (target == nullptr)
        return;

    if (m_selectOnly) {
        selection.ClearSelection();
    } else if (m_addSiblings) {
        CktTopicCollection siblings;
        auto* targetTopic = dynamic_cast<CktTopic*>(target);
        const bool central = currentTopic != nullptr && (currentTopic->GetTopicKind() & TopicKindRoot) != 0;
        if (m_direction == kRight || m_direction == kLeft) {
            const uint32_t side = m_direction == kRight ? TopicSideRight : TopicSideLeft;
            // A step against the topic's own side leads back towards the centre and takes the
            // current topic's siblings; a step outwards takes the target's. From a topic on the
            // left, kRight collects its own siblings and kLeft those of the target.
            if (currentTopic != nullptr && !central && currentTopic->GetTopicSide() != side)
                CollectSiblings(currentTopic, siblings);
            else if (targetTopic != nullptr)
                CollectSiblings(targetTopic, siblings);
        }
        for (POSITION pos = siblings.GetHeadPosition(); pos != nullptr;) {
            CktTopic* sibling = siblings.GetNext(pos);
            if (!selection.IsSelected(sibling))
                selection.AddToSelection(sibling);
        }
    } else if (selection.IsSelected(target) && currentTopic != nullptr) {
        // Stepping back onto a selected topic gives up the current one, unless the selection
        // goes on beyond it.
        CktMapViewLayoutManager* layout = static_cast<CktMapViewController*>(m_pView)->GetLayoutManager();
        CktTopic* beyond = nullptr;
        // Looks at the neighbour on the side away from the step. With B current and kRight leading
        // to a selected C, B is given up unless A on its left is selected too; removing B then
        // would tear a gap into the row.
        switch (m_direction) {
        case kRight:
            beyond = layout->GetLeftNeighbour(currentTopic, false);
            break;
        case kLeft:
            beyond = layout->GetRightNeighbour(currentTopic, false);
            break;
        case kUp:
            beyond = layout->GetNeighbourTowardsMaxY(currentTopic, false);
            break;
        case kDown:
            beyond = layout->GetNeighbourTowardsMinY(currentTopic, false);
            break;
        default:
            break;
        }
        if (beyond == nullptr || beyond == currentTopic || !selection.IsSelected(beyond))
            selection.RemoveFromSelection(currentTopic);
    }
    // Taking the target out first makes it the object added last, even when it was selected
    // before.
    if (selection.IsSelected(target))
        selection.RemoveFromSelection(target);
    selection.AddToSelection(target);
    CktCommand::Process(&selection);
    m_pView->ScrollToObject(target);
}

/*
 * Moves a topic's sub-topics to the side or sides its growth names. ExecuteOnObject reads the
 * growth and the two distances, optionally puts the root's main topics back to one common offset,
 * and then hands over to Balance for a two-way growth or to StackOnOneSide for the others.
 * StackOnOneSide first asks SharedSubTopicSide whether there is anything to move, so a topic whose
 * sub-topics already stand right costs no walk over them. Both paths change offsets through Move.
 */
#include "CktApplyTopicGrowthCommand.h"

#include "CktDocument.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktResetAllPreferredOffsetsCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"
#include "EktSubTopicsGrowth.h"
#include "EktSubTopicsGrowthDirection.h"
#include "EktSubTopicsVerticalGrowthDirection.h"
#include "EktTopicGrowth.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

#include <cmath>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktApplyTopicGrowthCommand, CktObjectCollectionCommand)

CktApplyTopicGrowthCommand::CktApplyTopicGrowthCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_APPLY_TOPIC_GROWTH"));
}

CktApplyTopicGrowthCommand::CktApplyTopicGrowthCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_APPLY_TOPIC_GROWTH"));
}

CktApplyTopicGrowthCommand::~CktApplyTopicGrowthCommand() = default;

// The attribute pair is chosen by the topic whose sub-topics are placed, so the argument is the
// parent and not the sub-topic.
float CktApplyTopicGrowthCommand::GetParentDistance(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_distanceFromParent.Get() : shape->m_verticalDistanceFromParent.Get();
}

float CktApplyTopicGrowthCommand::GetSiblingDistance(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
    return topic->IsSubTopicsAttributesHorizontal() ? shape->m_distanceBetweenSiblings.Get()
                                                    : shape->m_verticalDistanceBetweenSiblings.Get();
}

namespace CktApplyTopicGrowthCommandSupport {

std::vector<CktTopic*> SubTopics(CktTopic* topic)
{
    std::vector<CktTopic*> topics;
    CktTopicCollection* list = topic->GetSubTopics();
    for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;)
        topics.push_back(list->GetNext(pos));
    return topics;
}

// Returns a copy in list order, which lets callers move the topics, and so change their sides,
// while looping over the result.
std::vector<CktTopic*> OnSide(const std::vector<CktTopic*>& topics, uint32_t side)
{
    std::vector<CktTopic*> result;
    for (CktTopic* topic : topics) {
        if (topic->GetTopicSide() == side)
            result.push_back(topic);
    }
    return result;
}

// Has to differ from the side values, because it stands both for "ask each sub-topic" and for
// "this growth moves no side".
constexpr uint32_t kNoSharedSide = 4;

// The side every sub-topic of the topic stands on when the topic decides it for all of them, as
// a sub-topic's side is found, not each one's own offset; kNoSharedSide otherwise.
uint32_t SharedSubTopicSide(CktTopic* topic)
{
    CktTopicCollection* list = topic->GetSubTopics();
    CktTopic* first = list != nullptr && !list->IsEmpty() ? list->GetHead() : nullptr;
    if (first == nullptr)
        return kNoSharedSide;
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapePropertyToRead();
    // Direction, both-ways value and automatic value are all taken from the same axis and cast to
    // one integer type, so the tests below serve horizontal and vertical growth alike.
    const bool horizontal = shape->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
    const int32_t direction = horizontal ? static_cast<int32_t>(shape->GetSubTopicsGrowthDirection())
                                         : static_cast<int32_t>(shape->GetSubTopicsVerticalGrowthDirection());
    const int32_t bothWays = horizontal ? static_cast<int32_t>(kSubTopicsGrowthDirectionLeftAndRight)
                                        : static_cast<int32_t>(kSubTopicsVerticalGrowthDirectionUpAndDown);
    const int32_t automaticWay = horizontal ? static_cast<int32_t>(kSubTopicsGrowthDirectionAutomaticHorizontal)
                                            : static_cast<int32_t>(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
    // Both ways: each its own offset's side. A fixed way: one side for all.
    if (direction == bothWays)
        return kNoSharedSide;
    const bool automatic = direction == automaticWay;
    // A label topic skips these checks even when its direction is automatic, and the side of its
    // first sub-topic then speaks for all.
    if (automatic && (topic->GetTopicKind() & TopicKindLabel) == 0) {
        if ((topic->GetTopicKind() & TopicKindRoot) != 0)
            return kNoSharedSide;
        // The side of the topic that defines the direction (the sub-topics share it), when that
        // is a side of the growth's axis.
        CktTopic* defining = horizontal ? first->GetDirectionDefiningTopic() : topic;
        // If the first sub-topic defines its own direction, its side says nothing about its
        // siblings, so no shared side can be given.
        if (defining == nullptr || defining == first)
            return kNoSharedSide;
        const uint32_t side = defining->GetTopicSide();
        if (horizontal ? side != TopicSideLeft && side != TopicSideRight : side != TopicSideTop && side != TopicSideBottom)
            return kNoSharedSide;
    }
    // One sub-topic is enough here, since the cases in which siblings may differ have returned
    // already.
    return first->GetTopicSide();
}

// The side whose sub-topics a growth moves to the other one.
uint32_t SideMovedBy(uint32_t growth)
{
    switch (growth) {
    case TopicGrowthLeft:
        return TopicSideRight;
    case TopicGrowthRight:
        return TopicSideLeft;
    case TopicGrowthUp:
        return TopicSideBottom;
    case TopicGrowthDown:
        return TopicSideTop;
    default:
        return kNoSharedSide;
    }
}

}  // namespace CktApplyTopicGrowthCommandSupport

// The nested command keeps offset priorities as they are. It also holds on to the topic's present
// x when the map's structure grows to one side and the new x points to the other.
void CktApplyTopicGrowthCommand::Move(CktTopic* topic, float x, float y)
{
    CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityKeep);
    offset.SetOffset(x, y);
    CktCommand::ProcessInDocument(&offset);
}

void CktApplyTopicGrowthCommand::ExecuteOnObject(CktDataModelObject* object)
{
    // The view test is a precondition of Balance, which uses the active view without checking it
    // again.
    if (m_pDocument == nullptr || m_pDocument->GetActiveView() == nullptr || object == nullptr
        || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    const uint32_t growth = topic->GetTopicGrowth();
    const float d = GetParentDistance(topic);
    const float s = GetSiblingDistance(topic);
    // Clears the preferred offsets first and then gives all main topics the same positive offset,
    // so the placement below starts from one side. With d = 50 and a horizontal root they all
    // stand at (50, 0); a left growth then mirrors them to x -50 and stacks them by s. These
    // offsets are set directly, without CktOffsetCommand and its structure check.
    if ((topic->GetTopicKind() & TopicKindRoot) != 0 && m_resetMainTopics) {
        CktResetAllPreferredOffsetsCommand reset(m_pDocument);
        CktCommand::ProcessInDocument(&reset);
        const bool horizontal = topic->IsTopicHorizontal();
        for (CktTopic* main : CktApplyTopicGrowthCommandSupport::SubTopics(topic))
            main->GetOffsetProperty()->SetOffset(horizontal ? d : 0.0f, horizontal ? 0.0f : d);
    }
    // Balance gets no sibling distance because it sets only the side and puts the cross coordinate
    // of a moved topic at zero.
    if (growth == TopicGrowthLeftAndRight || growth == TopicGrowthUpAndDown)
        Balance(topic, growth == TopicGrowthUpAndDown, d);
    else
        StackOnOneSide(topic, growth, d, s);
}

void CktApplyTopicGrowthCommand::StackOnOneSide(CktTopic* topic, uint32_t growth, float d, float s)
{
    using CktApplyTopicGrowthCommandSupport::OnSide;
    // Sub-topics that all stand on the side they grow to are left as they are, without asking
    // each for its side (one more sub-topic costs the same among thousands).
    const uint32_t shared = CktApplyTopicGrowthCommandSupport::SharedSubTopicSide(topic);
    // With a shared side, either all sub-topics have to move or none. A growth outside the four
    // one-sided ones yields kNoSharedSide from SideMovedBy and also returns here, which matches
    // the empty default case below.
    if (shared != CktApplyTopicGrowthCommandSupport::kNoSharedSide && shared != CktApplyTopicGrowthCommandSupport::SideMovedBy(growth))
        return;
    const std::vector<CktTopic*> subTopics = CktApplyTopicGrowthCommandSupport::SubTopics(topic);
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    // Picks the topic the moved ones are stacked after, or the given point when the target side is
    // empty. The anchor is read once, before any move, and k then counts the steps away from it.
    auto anchorFrom = [&](const std::vector<CktTopic*>& side, bool first, float x, float y) {
        if (side.empty()) {
            anchorX = x;
            anchorY = y;
        } else {
            (first ? side.front() : side.back())->GetOffsetProperty()->GetOffset(anchorX, anchorY);
        }
    };
    int k = 0;
    switch (growth) {
    case TopicGrowthLeft: {
        anchorFrom(OnSide(subTopics, TopicSideLeft), true, -d, 0.0f);
        const std::vector<CktTopic*> moved = OnSide(subTopics, TopicSideRight);
        // Walks backwards, so the last right topic lands next to the anchor. With the first left
        // topic at (-40, 10) and s = 20, right topics with cx 40 and 60 end at (-40, 50) and (-60,
        // 30).
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const float cx = (*it)->GetOffsetProperty()->GetCX();
            Move(*it, -(cx > 0.0f ? cx : std::fabs(anchorX)), anchorY + static_cast<float>(++k) * s);
        }
        break;
    }
    case TopicGrowthRight: {
        // The fallback x is negative, but the fabs below turns it round: with d = 40 and no right
        // topic, a moved topic without a negative cx gets x 40.
        anchorFrom(OnSide(subTopics, TopicSideRight), false, -d, 0.0f);
        for (CktTopic* moved : OnSide(subTopics, TopicSideLeft)) {
            const float cx = moved->GetOffsetProperty()->GetCX();
            Move(moved, cx < 0.0f ? -cx : std::fabs(anchorX), anchorY + static_cast<float>(++k) * s);
        }
        break;
    }
    case TopicGrowthUp: {
        anchorFrom(OnSide(subTopics, TopicSideTop), false, 0.0f, -d);
        for (CktTopic* moved : OnSide(subTopics, TopicSideBottom)) {
            const float cy = moved->GetOffsetProperty()->GetCY();
            // Vertical growth mirrors y and steps along x. With no topic above, d = 40 and s = 20,
            // topics with cy 40 and 60 go to (20, -40) and (40, -60).
            Move(moved, anchorX + static_cast<float>(++k) * s, cy > 0.0f ? -cy : anchorY);
        }
        break;
    }
    case TopicGrowthDown: {
        anchorFrom(OnSide(subTopics, TopicSideBottom), true, 0.0f, d);
        const std::vector<CktTopic*> moved = OnSide(subTopics, TopicSideTop);
        // Runs backwards like the left case, to match an anchor taken from the first topic of the
        // target side.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            const float cy = (*it)->GetOffsetProperty()->GetCY();
            Move(*it, anchorX + static_cast<float>(++k) * s, cy < 0.0f ? -cy : anchorY);
        }
        break;
    }
    default:
        break;
    }
}

void CktApplyTopicGrowthCommand::Balance(CktTopic* topic, bool vertical, float d)
{
    CktView* view = m_pDocument->GetActiveView();
    std::vector<CktTopic*> visible;
    for (CktTopic* subTopic : CktApplyTopicGrowthCommandSupport::SubTopics(topic)) {
        // Hidden sub-topics neither count towards the halves nor get moved.
        if (view->IsObjectVisible(subTopic, false))
            visible.push_back(subTopic);
    }
    const size_t n = visible.size();
    // The first half takes the odd one: five visible sub-topics give h = 3, so three go right or
    // above and two go left or below.
    const size_t h = n <= 1 ? n : (n + 1) / 2;
    for (size_t i = 0; i < n; ++i) {
        CktTopic* subTopic = visible[i];
        // Right (or above) first, then left (or below).
        const float target = vertical ? (i < h ? -d : d) : (i < h ? d : -d);
        const float present = vertical ? subTopic->GetOffsetProperty()->GetCY() : subTopic->GetOffsetProperty()->GetCX();
        // A positive product means both have the same sign, so a topic already on its target side
        // keeps its exact offset. An offset of zero gives zero and is moved.
        if (present * target > 0.0f)
            continue;
        if (vertical)
            Move(subTopic, 0.0f, target);
        else
            Move(subTopic, target, 0.0f);
    }
}

/*
 * Splits the central topic's sub-topics into a right and a left list, then moves topics across
 * until the sides fit the growth direction held in the map's style. A one-sided direction empties
 * the other side, while the two-sided and automatic ones move half of the surplus. The direction
 * has to be in the style before Execute runs, since it is read from there and not passed in. Each
 * move is a nested CktOffsetCommand.
 */
#include "CktApplyStructureGrowthCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktApplyStructureGrowthCommand, CktCommand)

CktApplyStructureGrowthCommand::CktApplyStructureGrowthCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_STRUCTURE"));
}

CktApplyStructureGrowthCommand::~CktApplyStructureGrowthCommand() = default;

// The keep mode leaves offset priorities alone, so only the position changes. CktOffsetCommand
// checks x against the same structure direction, so a move must point to the permitted side to
// take effect.
void CktApplyStructureGrowthCommand::Move(CktTopic* topic, float x, float y)
{
    CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityKeep);
    offset.SetOffset(x, y);
    CktCommand::ProcessInDocument(&offset);
}

void CktApplyStructureGrowthCommand::Execute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    if (style == nullptr || central == nullptr)
        return;
    const EktStructureGrowthDirection direction = style->GetStructureProperty()->m_structureGrowthDirection.GetValue();
    // Both lists are filled before the first move, so topics that change sides do not disturb the
    // indexes used below. A topic on any side but the right counts as left.
    std::vector<CktTopic*> right;
    std::vector<CktTopic*> left;
    CktTopicCollection* mains = central->GetSubTopics();
    for (POSITION pos = mains != nullptr ? mains->GetHeadPosition() : nullptr; pos != nullptr;) {
        CktTopic* main = mains->GetNext(pos);
        (main->GetTopicSide() == TopicSideRight ? right : left).push_back(main);
    }
    // Moves the last `count` right-side topics to the left, last first, stacked below the first
    // left topic.
    auto toLeft = [&](size_t count) {
        float anchorX = -kStackStep;
        float anchorY = 0.0f;
        if (!left.empty())
            left.front()->GetOffsetProperty()->GetOffset(anchorX, anchorY);
        for (size_t k = 1; k <= count; ++k) {
            CktTopic* topic = right[right.size() - k];
            const float cx = topic->GetOffsetProperty()->GetCX();
            // Mirrors the topic's own distance and takes the anchor's x only when cx is not
            // positive. With the first left topic at (-80, -20), a last right topic with cx 60
            // goes to (-60, -10), and the one before it gets y 0.
            Move(topic, cx > 0.0f ? -cx : anchorX, anchorY + kStackStep * static_cast<float>(k));
        }
    };
    // Moves the first `count` left-side topics to the right, stacked below the last right topic.
    auto toRight = [&](size_t count) {
        float anchorX = kStackStep;
        float anchorY = 0.0f;
        if (!right.empty())
            right.back()->GetOffsetProperty()->GetOffset(anchorX, anchorY);
        for (size_t k = 1; k <= count; ++k) {
            CktTopic* topic = left[k - 1];
            const float cx = topic->GetOffsetProperty()->GetCX();
            Move(topic, cx < 0.0f ? -cx : anchorX, anchorY + kStackStep * static_cast<float>(k));
        }
    };
    switch (direction) {
    case kStructureGrowthDirectionLeft:
        toLeft(right.size());
        break;
    case kStructureGrowthDirectionRight:
        toRight(left.size());
        break;
    case kStructureGrowthDirectionLeftAndRight:
    case kStructureGrowthDirectionAutomatic:
        // Integer division leaves a surplus of one alone: 5 right and 2 left move (5 - 2) / 2 = 1
        // topic, giving 4 and 3.
        if (right.size() > left.size())
            toLeft((right.size() - left.size()) / 2);
        else if (left.size() > right.size())
            toRight((left.size() - right.size()) / 2);
        break;
    default:
        break;
    }
}

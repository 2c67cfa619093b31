/*
 * Gives a set of topics one sub-topic growth and two growth directions. Construction reads the
 * three values from the collection into a common state, with flags for values that differ and for
 * values at their default, plus the last topic's values as a fallback. The setters and
 * SetAllDefault change only this state; nothing reaches a topic until ExecuteOnObject writes it
 * and runs a nested command to apply the growth. CanExecuteOnObject asks MayTake whether the
 * topic's kind and place allow the current state, so the setters have to be called before either
 * of them.
 */
#include "CktSubTopicsGrowthCommand.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktBoundary.h"
#include "CktDataModelObjectCollection.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSubTopicsGrowthCommand, CktObjectCollectionCommand)

CktSubTopicsGrowthCommand::CktSubTopicsGrowthCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_GROWTH"));
    bool first = true;
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* item = m_pCollection->GetNext(pos);
        CktSubTopicsShapeProperty* shape = item != nullptr && item->IsKindOf(&CktTopic::classCktTopic)
                                               ? static_cast<CktTopic*>(item)->GetSubTopicsShapeProperty()
                                               : nullptr;
        // One item that is no topic, or has no shape property, ends the scan with all three values
        // at 0, even if earlier topics agreed on others.
        if (shape == nullptr) {
            m_growth = m_direction = m_verticalDirection = 0;
            break;
        }
        const bool growthDefault = shape->m_subTopicsGrowth.IsDefault();
        const bool directionDefault = shape->m_subTopicsGrowthDirection.IsDefault();
        const bool verticalDefault = shape->m_subTopicsVerticalGrowthDirection.IsDefault();
        const uint32_t growth = shape->GetSubTopicsGrowth();
        const uint32_t direction = shape->GetSubTopicsGrowthDirection();
        const uint32_t vertical = shape->GetSubTopicsVerticalGrowthDirection();
        // The first topic seeds the values and flags. Without this, the initial 0 of each member
        // would be compared with the topic's value and could count as a difference.
        if (first) {
            m_growthDefault = growthDefault;
            m_directionDefault = directionDefault;
            m_verticalDirectionDefault = verticalDefault;
            m_growth = growth;
            m_direction = direction;
            m_verticalDirection = vertical;
            first = false;
            continue;
        }
        // A default flag survives only while each topic read so far follows its default; a single
        // own value clears it for the whole set.
        m_growthDefault = m_growthDefault && growthDefault;
        m_directionDefault = m_directionDefault && directionDefault;
        m_verticalDirectionDefault = m_verticalDirectionDefault && verticalDefault;
        // The first difference ends the scan. Growths of 1, 1 and 2 leave m_growth at 0 with
        // m_growthMixed set, while both directions keep what the first topic gave.
        if (growth != m_growth) {
            m_growth = 0;
            m_growthMixed = true;
            break;
        }
        if (direction != m_direction) {
            m_direction = 0;
            m_directionMixed = true;
            break;
        }
        if (vertical != m_verticalDirection) {
            m_verticalDirection = 0;
            m_verticalDirectionMixed = true;
            break;
        }
    }
    // Read apart from the loop, which may stop before the last topic. ExecuteOnObject falls back
    // on these where the set has no common value.
    if (CktTopic* last = GetLastTopic()) {
        CktSubTopicsShapeProperty* shape = last->GetSubTopicsShapeProperty();
        m_lastGrowth = shape->GetSubTopicsGrowth();
        m_lastDirection = shape->GetSubTopicsGrowthDirection();
        m_lastVerticalDirection = shape->GetSubTopicsVerticalGrowthDirection();
    }
}

CktSubTopicsGrowthCommand::~CktSubTopicsGrowthCommand() = default;

// Both copies take the value because m_growthMixed stays as the constructor left it: whichever
// copy ExecuteOnObject picks, it writes this growth. The cleared default flag is what makes it
// write a value at all. The two direction setters work the same way.
void CktSubTopicsGrowthCommand::SetGrowth(uint32_t growth)
{
    m_growth = m_lastGrowth = growth;
    m_growthDefault = false;
}

void CktSubTopicsGrowthCommand::SetGrowthDirection(uint32_t direction)
{
    m_direction = m_lastDirection = direction;
    m_directionDefault = false;
}

void CktSubTopicsGrowthCommand::SetVerticalGrowthDirection(uint32_t direction)
{
    m_verticalDirection = m_lastVerticalDirection = direction;
    m_verticalDirectionDefault = false;
}

// Raises the flags and leaves the values alone, since ExecuteOnObject looks at the flags first.
bool CktSubTopicsGrowthCommand::SetAllDefault()
{
    const bool changed = !m_growthDefault || !m_directionDefault || !m_verticalDirectionDefault;
    m_growthDefault = m_directionDefault = m_verticalDirectionDefault = true;
    return changed;
}

void CktSubTopicsGrowthCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
    // The default flag wins over any value. With the flag clear, a mixed set takes the last
    // topic's value: growths 1 and 2, with the 2 on the last topic, end as 2 on both.
    if (m_growthDefault)
        shape->m_subTopicsGrowth.SetDefault();
    else
        shape->m_subTopicsGrowth.SetValue(static_cast<EktSubTopicsGrowth>(m_growthMixed ? m_lastGrowth : m_growth));
    if (m_directionDefault)
        shape->m_subTopicsGrowthDirection.SetDefault();
    else
        shape->m_subTopicsGrowthDirection.SetValue(
            static_cast<EktSubTopicsGrowthDirection>(m_directionMixed ? m_lastDirection : m_direction));
    if (m_verticalDirectionDefault)
        shape->m_subTopicsVerticalGrowthDirection.SetDefault();
    else
        shape->m_subTopicsVerticalGrowthDirection.SetValue(static_cast<EktSubTopicsVerticalGrowthDirection>(
            m_verticalDirectionMixed ? m_lastVerticalDirection : m_verticalDirection));
    // Follows the three writes, so that the nested command finds the new values on the topic.
    CktApplyTopicGrowthCommand apply(m_pDocument, topic);
    CktCommand::ProcessInDocument(&apply);
}

bool CktSubTopicsGrowthCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    return MayTake(static_cast<CktTopic*>(object), m_growth, m_direction, m_verticalDirection);
}

// The kinds are tested in order and the first match decides: a root takes anything, a summary
// topic has its own rules, a label or parentless topic takes anything, and the rest take only the
// automatic direction of their growth.
bool CktSubTopicsGrowthCommand::MayTake(CktTopic* topic, uint32_t growth, uint32_t direction, uint32_t verticalDirection)
{
    const uint16_t kind = topic->GetTopicKind();
    if ((kind & TopicKindRoot) != 0)
        return true;
    const bool horizontal = growth == kSubTopicsGrowthHorizontal;
    const bool vertical = growth == kSubTopicsGrowthVertical;
    if ((kind & TopicKindSummary) != 0) {
        // Vertical growth is judged by the vertical direction alone, any other growth by the
        // horizontal one alone.
        if (vertical)
            return verticalDirection == kSubTopicsVerticalGrowthDirectionAutomaticVertical;
        CktBoundary* boundary = topic->GetParentBoundary();
        CktTopic* owner = boundary != nullptr ? boundary->GetContainingTopic() : nullptr;
        // Without an owner the side is 0xFFFFFFFF, which equals neither 0 nor 1, so left and right
        // both pass. Side 1 refuses left and side 0 refuses right.
        const uint32_t side = owner != nullptr ? owner->GetSummaryTopicSide() : 0xFFFFFFFF;
        if (direction == kSubTopicsGrowthDirectionLeft)
            return side != 1;
        if (direction == kSubTopicsGrowthDirectionRight)
            return side != 0;
        return direction == kSubTopicsGrowthDirectionAutomaticHorizontal;
    }
    if ((kind & TopicKindLabel) != 0 || topic->GetParentTopic() == nullptr)
        return true;
    if (horizontal)
        return direction == kSubTopicsGrowthDirectionAutomaticHorizontal;
    if (vertical)
        return verticalDirection == kSubTopicsVerticalGrowthDirectionAutomaticVertical;
    return false;
}

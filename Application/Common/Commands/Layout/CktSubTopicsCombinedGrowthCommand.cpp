/*
 * Translates between the separate growth, direction and alignment attributes of a sub-topics shape
 * and one combined value. ComputeCombinedGrowth reads the attributes by rules that depend on the
 * kind of topic, and WriteCombinedGrowth goes the other way. Construction merges the values of the
 * collection into m_combined and keeps the last topic's value in m_lastCombined, from which
 * UpdateFlags derives the orientation flags. After SetCombinedGrowth, execution writes the value
 * to each topic's shape and then runs the adjusting command.
 */
#include "CktSubTopicsCombinedGrowthCommand.h"

#include "CktAdjustSubTopicsGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSubTopicsCombinedGrowthCommand, CktObjectCollectionCommand)

CktSubTopicsCombinedGrowthCommand::CktSubTopicsCombinedGrowthCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktSubTopicsCombinedGrowthCommand::CktSubTopicsCombinedGrowthCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktSubTopicsCombinedGrowthCommand::CktSubTopicsCombinedGrowthCommand(CktDocument* document,
                                                                     CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktSubTopicsCombinedGrowthCommand::~CktSubTopicsCombinedGrowthCommand() = default;

uint32_t CktSubTopicsCombinedGrowthCommand::GetCombinedGrowth(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
    const uint16_t kind = topic->GetTopicKind();
    // The order sets the precedence: the root bit wins over the label bit, and the numeric test
    // for callouts counts only when both bits are clear.
    const EktGrowthRule rule = (kind & TopicKindRoot) != 0    ? kRuleCentral
                               : (kind & TopicKindLabel) != 0 ? kRuleFloating
                               : kind >= 0x1000               ? kRuleCallout
                                                              : kRuleOther;
    return ComputeCombinedGrowth(shape, rule, shape->GetSubTopicsGrowth(), topic->IsSubTopicsAttributesHorizontal(), true);
}

// A combination that no rule covers gives 0. For example, a central topic with horizontal growth,
// direction left and right and bottom alignment gives 6; with center alignment it gives 3.
uint32_t CktSubTopicsCombinedGrowthCommand::ComputeCombinedGrowth(CktSubTopicsShapeProperty* shape, EktGrowthRule rule,
                                                                  uint32_t growth, bool horizontalAlignment, bool defaultTest)
{
    const uint32_t direction = shape->GetSubTopicsGrowthDirection();
    const uint32_t vertical = shape->GetSubTopicsVerticalGrowthDirection();
    // Alignment is kept in two attributes, and this flag picks one. A value written with one flag
    // and read with the other would be judged by the wrong attribute.
    const uint32_t alignment = horizontalAlignment ? shape->m_subTopicsAlignment.Get() : shape->m_subTopicsAlignmentDualVertical.Get();
    const bool middle = shape->m_subTopicsVerticalAlignment.Get() == kSubTopicsVerticalAlignmentMiddle;
    const bool center = alignment == kSubTopicsAlignmentCenter;
    const bool bottom = alignment == kSubTopicsAlignmentBottom;
    const bool isVertical = growth == kSubTopicsGrowthVertical;
    const bool isHorizontal = growth == kSubTopicsGrowthHorizontal;
    // This branch returns before the default test, so a central topic never gives 1. It never
    // gives 2 either, because automatic and left and right are treated alike here.
    if (rule == kRuleCentral) {
        if (isVertical) {
            if (!middle)
                return 0;
            if (vertical == kSubTopicsVerticalGrowthDirectionAutomaticVertical || vertical == kSubTopicsVerticalGrowthDirectionUpAndDown)
                return 9;
            return vertical == kSubTopicsVerticalGrowthDirectionUp ? 8 : vertical == kSubTopicsVerticalGrowthDirectionDown ? 7 : 0;
        }
        if (!isHorizontal)
            return 0;
        if (direction == kSubTopicsGrowthDirectionAutomaticHorizontal || direction == kSubTopicsGrowthDirectionLeftAndRight)
            return center ? 3 : bottom ? 6 : 0;
        if (direction == kSubTopicsGrowthDirectionRight)
            return center ? 4 : bottom ? 5 : 0;
        return 0;
    }
    // Unlike the central rule, automatic differs from both sides here: centered automatic gives 2
    // and centered left and right gives 3. Automatic vertical counts as down and gives 7, where a
    // central topic would give 9. This branch also returns before the default test.
    if (rule == kRuleFloating) {
        if (isVertical) {
            if (!middle)
                return 0;
            if (vertical == kSubTopicsVerticalGrowthDirectionUpAndDown)
                return 9;
            if (vertical == kSubTopicsVerticalGrowthDirectionUp)
                return 8;
            return vertical == kSubTopicsVerticalGrowthDirectionAutomaticVertical || vertical == kSubTopicsVerticalGrowthDirectionDown ? 7 : 0;
        }
        if (!isHorizontal)
            return 0;
        if (direction == kSubTopicsGrowthDirectionAutomaticHorizontal)
            return center ? 2 : bottom ? 5 : 0;
        if (direction == kSubTopicsGrowthDirectionLeftAndRight)
            return center ? 3 : bottom ? 6 : 0;
        if (direction == kSubTopicsGrowthDirectionRight)
            return center ? 4 : bottom ? 5 : 0;
        return 0;
    }
    uint32_t value = 0;
    // Callouts recognize only the automatic directions. An explicit right direction with bottom
    // alignment gives 0 here, but 5 under the rule for other topics.
    if (rule == kRuleCallout) {
        if (isVertical)
            value = vertical == kSubTopicsVerticalGrowthDirectionAutomaticVertical && middle ? 7 : 0;
        else if (isHorizontal && direction == kSubTopicsGrowthDirectionAutomaticHorizontal)
            value = center ? 3 : bottom ? 5 : 0;
    } else if (isVertical) {
        value = vertical >= 1 && vertical <= 4 && middle ? 7 : 0;
    } else if (isHorizontal) {
        if (direction == kSubTopicsGrowthDirectionAutomaticHorizontal && center)
            value = 3;
        else if ((direction == kSubTopicsGrowthDirectionAutomaticHorizontal || direction == kSubTopicsGrowthDirectionRight) && bottom)
            value = 5;
    }
    // A setting that only comes from the defaults is the default one.
    bool fromDefaults = false;
    // Only callouts and other topics get this far. An explicit growth value rules out the default
    // whatever the other attributes hold. One null alignment is enough, which fits
    // WriteCombinedGrowth resetting only one of the two.
    if (defaultTest && shape->m_subTopicsGrowth.IsNull()) {
        if (isHorizontal)
            fromDefaults = shape->m_subTopicsGrowthDirection.IsNull()
                           && (shape->m_subTopicsAlignment.IsNull() || shape->m_subTopicsAlignmentDualVertical.IsNull());
        else
            fromDefaults = shape->m_subTopicsVerticalGrowthDirection.IsNull() && shape->m_subTopicsVerticalAlignment.IsNull();
    }
    // A default setting that computes as 3 is reported as 1, while one that no rule covers stays
    // 0. With defaultTest false the 3 would be returned as it is.
    if (fromDefaults)
        return value != 0 ? 1 : 0;
    return value;
}

void CktSubTopicsCombinedGrowthCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_GROWTH"));
    bool first = true;
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic)) {
            // One object that is not a topic makes the whole result 0, but m_mixed stays false, so
            // callers can tell this from topics that disagree.
            m_combined = 0;
            break;
        }
        auto* topic = static_cast<CktTopic*>(object);
        const uint32_t value = GetCombinedGrowth(topic);
        if (first) {
            // The first topic supplies the growth orientation; it stands unless UpdateFlags
            // replaces it from the last topic's value.
            m_growthHorizontal = topic->GetSubTopicsShapeProperty()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
            m_combined = value;
            first = false;
        } else if (value != m_combined) {
            // Topics with 3, 3 and 5 end here at the third: the result is 0 and m_mixed is set.
            m_combined = 0;
            m_mixed = true;
            break;
        }
    }
    // Done apart from the loop, so the flags follow the last topic even when the loop stopped
    // early and m_combined is 0.
    if (CktTopic* last = GetLastTopic()) {
        m_lastCombined = GetCombinedGrowth(last);
        UpdateFlags();
    }
}

// Derives the three orientation flags from m_lastCombined, asking the last topic where the value
// alone does not settle them. Value 8 turns all three false; 0 or anything above 9 leaves them as
// they were.
void CktSubTopicsCombinedGrowthCommand::UpdateFlags()
{
    CktTopic* last = GetLastTopic();
    if (last == nullptr)
        return;
    if (m_lastCombined == 1) {
        m_growthHorizontal = last->GetSubTopicsShapeProperty()->GetSubTopicsGrowth() == kSubTopicsGrowthHorizontal;
    } else if (m_lastCombined >= 2 && m_lastCombined <= 6) {
        m_growthHorizontal = true;
        // An org chart topic settles both attribute flags as horizontal; other topics go on to the
        // queries at the end.
        if (last->IsOrgChartTopic()) {
            m_ownAttributesHorizontal = true;
            m_subTopicsAttributesHorizontal = true;
            return;
        }
    } else if (m_lastCombined >= 7 && m_lastCombined <= 9) {
        m_growthHorizontal = false;
        m_ownAttributesHorizontal = false;
        m_subTopicsAttributesHorizontal = false;
        return;
    } else {
        return;
    }
    // Reached for the default value and for 2 to 6 outside org charts, where the topic's present
    // state decides.
    m_ownAttributesHorizontal = last->IsNonSubTopicsAttributesHorizontal();
    m_subTopicsAttributesHorizontal = last->IsSubTopicsAttributesHorizontal();
}

// Both values are set together so that the flags match what ExecuteOnObject will write. The shapes
// stay untouched until then, and m_mixed still tells how the collection looked at construction.
void CktSubTopicsCombinedGrowthCommand::SetCombinedGrowth(uint32_t value)
{
    m_combined = value;
    m_lastCombined = value;
    UpdateFlags();
}

// Accepts for each kind of topic the values ComputeCombinedGrowth can return for it, apart from 0,
// which is always refused. Value 2, for instance, is open to floating topics only.
bool CktSubTopicsCombinedGrowthCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    const uint16_t kind = static_cast<CktTopic*>(object)->GetTopicKind();
    if ((kind & TopicKindRoot) != 0)
        return m_combined >= 3 && m_combined <= 9;
    if ((kind & TopicKindLabel) != 0)
        return m_combined >= 2 && m_combined <= 9;
    return m_combined == 1 || m_combined == 3 || m_combined == 5 || m_combined == 7;
}

void CktSubTopicsCombinedGrowthCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    WriteCombinedGrowth(topic->GetSubTopicsShapeProperty(), m_combined, (topic->GetTopicKind() & (TopicKindRoot | TopicKindLabel)) != 0,
                        topic->IsSubTopicsAttributesHorizontal());
    // Runs after the attributes are written, so the adjustment works on the new growth setting.
    CktAdjustSubTopicsGrowthCommand adjust(m_pDocument, topic, false, false, false);
    CktCommand::ProcessInDocument(&adjust);
    if (CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr)
        view->ScrollToObject(topic);
}

// Stores attributes that the reading rules turn back into the same value. For example, 5 on a
// callout stores automatic horizontal with bottom alignment, which computes as 5 again when the
// same alignment attribute is read.
void CktSubTopicsCombinedGrowthCommand::WriteCombinedGrowth(CktSubTopicsShapeProperty* shape, uint32_t value, bool centralOrFloating,
                                                            bool horizontalAlignment)
{
    auto& alignment = horizontalAlignment ? shape->m_subTopicsAlignment : shape->m_subTopicsAlignmentDualVertical;
    // Has to stay ahead of the switch, because case 1 replaces this growth with the default.
    shape->m_subTopicsGrowth.SetValue(value >= 7 && value <= 9 ? kSubTopicsGrowthVertical : kSubTopicsGrowthHorizontal);
    switch (value) {
    case 1:
        shape->m_subTopicsGrowth.SetDefault();
        shape->m_subTopicsGrowthDirection.SetDefault();
        shape->m_subTopicsVerticalGrowthDirection.SetDefault();
        // Resets just the alignment attribute chosen by the flag; the other one keeps its content.
        alignment.SetDefault();
        shape->m_subTopicsVerticalAlignment.SetDefault();
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
        EktSubTopicsGrowthDirection direction = kSubTopicsGrowthDirectionAutomaticHorizontal;
        // Central and floating topics need the explicit direction, because a floating topic with
        // centered automatic growth would read back as 2 instead of 3.
        if (value == 3)
            direction = centralOrFloating ? kSubTopicsGrowthDirectionLeftAndRight : kSubTopicsGrowthDirectionAutomaticHorizontal;
        else if (value == 4)
            direction = kSubTopicsGrowthDirectionRight;
        else if (value == 5)
            direction = centralOrFloating ? kSubTopicsGrowthDirectionRight : kSubTopicsGrowthDirectionAutomaticHorizontal;
        else if (value == 6)
            direction = kSubTopicsGrowthDirectionLeftAndRight;
        shape->m_subTopicsGrowthDirection.SetValue(direction);
        // Splits the horizontal values by alignment: 2 to 4 are centered, 5 and 6 sit at the
        // bottom.
        alignment.SetValue(value >= 5 ? kSubTopicsAlignmentBottom : kSubTopicsAlignmentCenter);
        break;
    }
    case 7:
    case 8:
    case 9: {
        EktSubTopicsVerticalGrowthDirection direction = kSubTopicsVerticalGrowthDirectionUpAndDown;
        if (value == 7)
            direction = centralOrFloating ? kSubTopicsVerticalGrowthDirectionDown : kSubTopicsVerticalGrowthDirectionAutomaticVertical;
        else if (value == 8)
            direction = kSubTopicsVerticalGrowthDirectionUp;
        shape->m_subTopicsVerticalGrowthDirection.SetValue(direction);
        // Needed for each vertical value: the reading rules give 0 for vertical growth without
        // middle alignment.
        shape->m_subTopicsVerticalAlignment.SetValue(kSubTopicsVerticalAlignmentMiddle);
        break;
    }
    default:
        break;
    }
}

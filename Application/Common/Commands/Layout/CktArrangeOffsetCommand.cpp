/*
 * Places the collection's main topics, floating topics and relationships one by one, recording
 * each as processed so that later ones can take it into account. The constructors copy the
 * collection into a set, against which IsSettled tells topics with a real place from those still
 * waiting. PlaceMainTopic picks a side by running counts, by settled neighbours or by the default
 * flags, with balance going before neighbours. The mode flags and m_arrange are public and have to
 * be set before the command runs.
 */
#include "CktArrangeOffsetCommand.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewRelationshipManager.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipConnectionCommand.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktView.h"
#include "EktTopicSide.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktArrangeOffsetCommand, CktObjectCollectionCommand)

CktArrangeOffsetCommand::CktArrangeOffsetCommand(CktDocument* document, CktDataModelObjectCollection* collection)
    : CktObjectCollectionCommand(document, collection, false, false, false)
{
    Initialize();
}

CktArrangeOffsetCommand::CktArrangeOffsetCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    Initialize();
}

CktArrangeOffsetCommand::~CktArrangeOffsetCommand() = default;

void CktArrangeOffsetCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_OFFSET"));
    // The set makes the membership tests cheap, as they are repeated for many siblings of each
    // placed topic.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;)
        m_members.insert(m_pCollection->GetNext(pos));
}

void CktArrangeOffsetCommand::CountSides()
{
    m_counted = true;
    CktTopic* central = m_pDocument != nullptr ? m_pDocument->GetCentralTopic() : nullptr;
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    CktTopicCollection* mains = central != nullptr ? central->GetSubTopics() : nullptr;
    int32_t count = 0;
    for (POSITION pos = mains != nullptr ? mains->GetHeadPosition() : nullptr; pos != nullptr;) {
        CktTopic* main = mains->GetNext(pos);
        // A member adds to the total but not to a side, because the side it shows now is not yet
        // its chosen one. Hidden topics outside the collection are left out altogether.
        if (m_members.count(main) != 0) {
            ++count;
            continue;
        }
        if (view == nullptr || !view->IsObjectVisible(main, false))
            continue;
        ++count;
        if (main->GetTopicSide() == TopicSideRight)
            ++m_rightCount;
        if (main->GetTopicSide() == TopicSideTop)
            ++m_upCount;
    }
    // Rounds up in favour of right or top. With one settled topic on each side and three members,
    // count is 5 and the half is 3: the first two members go right and the third goes left.
    m_rightHalf = m_upHalf = (count + 1) / 2;
}

// The topic being placed does not count as settled, since ExecuteOnObject adds it to m_processed
// only afterwards.
bool CktArrangeOffsetCommand::IsSettled(CktTopic* topic) const
{
    return m_members.count(topic) == 0 || m_processed.count(topic) != 0;
}

void CktArrangeOffsetCommand::PlaceMainTopic(CktTopic* topic)
{
    CktTopic* central = topic->GetParentTopic();
    const bool horizontal = central->IsTopicHorizontal();
    const uint32_t firstSide = horizontal ? TopicSideRight : TopicSideTop;
    bool first = horizontal ? m_defaultRight : m_defaultUp;
    if (m_balance) {
        if (!m_counted)
            CountSides();
        first = horizontal ? m_rightCount < m_rightHalf : m_upCount < m_upHalf;
    } else if (m_neighbour) {
        // Unplaced members are skipped in both directions, because their present side would
        // mislead the choice.
        CktTopic* next = topic->GetNextSibling();
        while (next != nullptr && !IsSettled(next))
            next = next->GetNextSibling();
        CktTopic* previous = topic->GetPreviousSibling();
        while (previous != nullptr && !IsSettled(previous))
            previous = previous->GetPreviousSibling();
        // Only whether fewer than three are settled counts.
        int32_t settled = 0;
        CktTopicCollection* mains = central->GetSubTopics();
        for (POSITION pos = mains->GetHeadPosition(); pos != nullptr && settled < 3;) {
            if (IsSettled(mains->GetNext(pos)))
                ++settled;
        }
        const bool nextFirst = next != nullptr && next->GetTopicSide() == firstSide;
        const bool previousFirst = previous != nullptr && previous->GetTopicSide() == firstSide;
        // A topic with no settled neighbour goes to the first side, one at the head follows its
        // next neighbour, and one in between follows its previous neighbour. At the end it follows
        // a first-side neighbour only while fewer than three are settled, so a fourth topic added
        // after three on the right goes left.
        first = (previous == nullptr && (next == nullptr || nextFirst)) || (previousFirst && (next != nullptr || settled < 3));
    }
    const float d = CktApplyTopicGrowthCommand::GetParentDistance(central);
    float x = 0.0f;
    float y = 0.0f;
    // Only the coordinate along the growth axis is replaced; the other keeps its present value.
    topic->GetOffsetProperty()->GetOffset(x, y);
    if (horizontal)
        x = first ? d : -d;
    else
        y = first ? -d : d;
    CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityKeep);
    offset.SetOffset(x, y);
    CktCommand::ProcessInDocument(&offset);
    // Keeps the running count that the next balanced placement compares with its half. Without it,
    // all members would see the same count and take the same side.
    if (first)
        ++(horizontal ? m_rightCount : m_upCount);
}

void CktArrangeOffsetCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr)
        return;
    if (object->IsKindOf(&CktTopic::classCktTopic) && (m_arrange & kArrangeTopics) != 0) {
        auto* topic = static_cast<CktTopic*>(object);
        if (topic->IsFloatingTopic()) {
            CktDataModelObject* parent = topic->GetParentDataModelObject();
            CktOffsetCommand offset(m_pDocument, topic, CktOffsetCommand::kPriorityKeep);
            // A floating topic under another topic goes to (0, -10), and one on a relationship or
            // boundary to (0, 0). Any other gets no SetOffset call, so its position stays.
            if (parent != nullptr && parent->IsKindOf(&CktTopic::classCktTopic))
                offset.SetOffset(0.0f, -10.0f);
            else if (topic->GetParentRelationship() != nullptr || topic->GetParentBoundary() != nullptr)
                offset.SetOffset(0.0f, 0.0f);
            if (offset.IsChanged())
                CktCommand::ProcessInDocument(&offset);
        } else if (topic->IsMainTopic()) {
            PlaceMainTopic(topic);
        }
    } else if (object->IsKindOf(&CktRelationship::classCktRelationship) && (m_arrange & kArrangeRelationships) != 0) {
        // Control points are worked out by the map view's relationship manager, so with another
        // kind of view the relationship stays as it is but is still recorded as processed.
        auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
        auto* relationship = static_cast<CktRelationship*>(object);
        if (controller != nullptr && controller->GetRelationshipManager() != nullptr) {
            CktFloatPoint first;
            CktFloatPoint second;
            controller->GetRelationshipManager()->CalculateControlPoints(
                relationship->GetConnectionObject(0), relationship->GetConnectionObject(1), first, second,
                relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get());
            CktRelationshipConnectionCommand connection(m_pDocument, relationship);
            connection.SetFirstControlPoint(first.x, first.y);
            connection.SetSecondControlPoint(second.x, second.y);
            CktCommand::ProcessInDocument(&connection);
        }
    }
    m_processed.insert(object);
}

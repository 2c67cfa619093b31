/*
 * Brings the growth settings of topics and their descendants back to values they may take, or
 * resets them to default, and then applies the growth to the layout. Initialize captures the
 * settings of the collection's topics, which CanExecuteOnObject uses for its test. Execution does
 * not use those captured values: Adjust looks at each topic's own settings. Two flags choose
 * whether the topic itself, its descendants or both are handled.
 */
#include "CktAdjustSubTopicsGrowthCommand.h"

#include "CktApplyTopicGrowthCommand.h"
#include "CktDataModelObjectCollection.h"
#include "CktSubTopicsGrowthCommand.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAdjustSubTopicsGrowthCommand, CktObjectCollectionCommand)

CktAdjustSubTopicsGrowthCommand::CktAdjustSubTopicsGrowthCommand(CktDocument* document,
                                                                 CktDataModelObjectCollection* collection, bool reset,
                                                                 bool skipSelf, bool noRecursion)
    : CktObjectCollectionCommand(document, collection, false, false, false)
{
    // Called from the constructor body because it reads m_pCollection, which the base constructor
    // has to set up first.
    Initialize(reset, skipSelf, noRecursion);
}

CktAdjustSubTopicsGrowthCommand::CktAdjustSubTopicsGrowthCommand(CktDocument* document, CktDataModelObject* object,
                                                                 bool reset, bool skipSelf, bool noRecursion)
    : CktObjectCollectionCommand(document, object, false, false, false)
{
    Initialize(reset, skipSelf, noRecursion);
}

CktAdjustSubTopicsGrowthCommand::CktAdjustSubTopicsGrowthCommand(CktDocument* document, bool reset, bool skipSelf,
                                                                 bool noRecursion)
    : CktObjectCollectionCommand(document, false, false, false)
{
    Initialize(reset, skipSelf, noRecursion);
}

CktAdjustSubTopicsGrowthCommand::~CktAdjustSubTopicsGrowthCommand() = default;

void CktAdjustSubTopicsGrowthCommand::Initialize(bool reset, bool skipSelf, bool noRecursion)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SUBTOPICS_GROWTH"));
    m_reset = reset;
    m_skipSelf = skipSelf;
    m_noRecursion = noRecursion;
    // Each topic overwrites what the one before it left, so for topics A and B the values of B
    // remain. An object that is no topic zeroes the three growth values and ends the loop.
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic)) {
            m_growth = m_direction = m_verticalDirection = 0;
            break;
        }
        CktSubTopicsShapeProperty* shape = static_cast<CktTopic*>(object)->GetSubTopicsShapeProperty();
        m_growthDefault = shape->m_subTopicsGrowth.IsDefault();
        m_directionDefault = shape->m_subTopicsGrowthDirection.IsDefault();
        m_verticalDirectionDefault = shape->m_subTopicsVerticalGrowthDirection.IsDefault();
        m_growth = shape->GetSubTopicsGrowth();
        m_direction = shape->GetSubTopicsGrowthDirection();
        m_verticalDirection = shape->GetSubTopicsVerticalGrowthDirection();
    }
}

bool CktAdjustSubTopicsGrowthCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return false;
    // A temporary command is loaded with the captured values and asked whether it could run on
    // this object, so the rules stay in one place. The reset flag plays no part in the answer, and
    // the second parameter is left as the caller set it.
    CktSubTopicsGrowthCommand growth(m_pDocument, object);
    growth.SetGrowth(m_growth);
    growth.SetGrowthDirection(m_direction);
    growth.SetVerticalGrowthDirection(m_verticalDirection);
    return growth.CanExecute();
}

void CktAdjustSubTopicsGrowthCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    // The flags are independent: skipping the topic itself still reaches its descendants, and
    // setting both flags leaves nothing to do.
    if (!m_skipSelf)
        Adjust(topic);
    if (!m_noRecursion)
        AdjustDescendants(topic);
}

void CktAdjustSubTopicsGrowthCommand::AdjustDescendants(CktTopic* topic)
{
    // Covers floating topics as well as sub-topics, at every depth. A child is adjusted before its
    // own descendants, and a null list is passed over.
    for (CktTopicCollection* list : {topic->GetSubTopicsToRead(), topic->GetFloatingTopicsToRead()}) {
        for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;) {
            CktTopic* child = list->GetNext(pos);
            Adjust(child);
            AdjustDescendants(child);
        }
    }
}

void CktAdjustSubTopicsGrowthCommand::Adjust(CktTopic* topic)
{
    CktSubTopicsShapeProperty* shape = topic->GetSubTopicsShapeProperty();
    // A reset clears all three values without asking whether the present ones are allowed.
    // Otherwise a topic is changed only if MayTake rejects its current combination, and settings
    // that are permitted stay as they are.
    if (m_reset) {
        shape->m_subTopicsGrowth.SetDefault();
        shape->m_subTopicsGrowthDirection.SetDefault();
        shape->m_subTopicsVerticalGrowthDirection.SetDefault();
    } else if (!CktSubTopicsGrowthCommand::MayTake(topic, shape->GetSubTopicsGrowth(), shape->GetSubTopicsGrowthDirection(),
                                                   shape->GetSubTopicsVerticalGrowthDirection())) {
        // Both values change under one notice to the views and one undo step.
        shape->BeforeValuePropertyModified();
        try {
            // Only the direction that goes with the topic's orientation is set to automatic. A
            // horizontal topic keeps its vertical growth direction, and any other topic keeps its
            // horizontal one.
            if (topic->IsTopicHorizontal()) {
                shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthHorizontal);
                shape->m_subTopicsGrowthDirection.SetValue(kSubTopicsGrowthDirectionAutomaticHorizontal);
            } else {
                shape->m_subTopicsGrowth.SetValue(kSubTopicsGrowthVertical);
                shape->m_subTopicsVerticalGrowthDirection.SetValue(kSubTopicsVerticalGrowthDirectionAutomaticVertical);
            }
        } catch (...) {
            // The closing notice must follow the opening one on this path too, or the modification
            // would stay open; the exception then goes on to the caller.
            shape->AfterValuePropertyModified();
            throw;
        }
        shape->AfterValuePropertyModified();
    }
    // Only sub-topics are arranged, so a topic without any has nothing to apply.
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    // The root is exempt from this exit and goes on to the apply step even with no sub-topics. The
    // kind is tested as a bit, so other bits may be set beside it.
    if ((topic->GetTopicKind() & TopicKindRoot) == 0 && subTopics->GetCount() == 0)
        return;
    // Reached even when no value was changed above, so a topic whose settings were already
    // permitted is applied again as well.
    CktApplyTopicGrowthCommand apply(m_pDocument, topic);
    CktCommand::ProcessInDocument(&apply);
}

/*
 * Checks at construction whether the collection's topics all have an offset priority, and turns
 * the answer into the mode of a nested CktOffsetCommand. Execute hands that command the whole
 * collection, so ExecuteOnObject is left empty.
 */
#include "CktSnapFloatingTopicCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktOffsetCommand.h"
#include "CktOffsetProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktSnapFloatingTopicCommand, CktObjectCollectionCommand)

CktSnapFloatingTopicCommand::CktSnapFloatingTopicCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktSnapFloatingTopicCommand::CktSnapFloatingTopicCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    Initialize();
}

CktSnapFloatingTopicCommand::~CktSnapFloatingTopicCommand() = default;

void CktSnapFloatingTopicCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SNAP_FLOATING_TOPIC"));
    for (POSITION pos = m_pCollection->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = m_pCollection->GetNext(pos);
        // One topic without a priority is enough to clear the flag. Objects that are not topics
        // are passed over, and an empty collection leaves the flag true.
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
            && static_cast<CktTopic*>(object)->GetOffsetProperty()->GetOffsetPriority() == CktOffsetProperty::NoOffsetPriority)
            m_allPrioritised = false;
    }
}

bool CktSnapFloatingTopicCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    return object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
           && (static_cast<CktTopic*>(object)->GetTopicKind() & TopicKindLabel) != 0;
}

void CktSnapFloatingTopicCommand::Execute()
{
    // The flag is read now, not at construction, and it is public, so a caller can still change
    // the mode before execution.
    CktOffsetCommand offset(m_pDocument, m_pCollection,
                            m_allPrioritised ? CktOffsetCommand::kPriorityFirst : CktOffsetCommand::kPriorityLast);
    CktCommand::ProcessInDocument(&offset);
}

/*
 * Works object by object over a collection: objects that are not topics, and topics without a
 * picture, pass through untouched. For the others the picture is removed first and a nested
 * command then looks at the topic itself, so one run may change a topic and afterwards delete it.
 */
#include "CktRemoveImageCommand.h"

#include "CktDeleteEmptyFloatingTopicsCommand.h"
#include "CktImageProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

CktRemoveImageCommand::CktRemoveImageCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_PICTURE"));
}

CktRemoveImageCommand::CktRemoveImageCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_PICTURE"));
}

CktRemoveImageCommand::~CktRemoveImageCommand() = default;

void CktRemoveImageCommand::ExecuteOnObject(CktDataModelObject* object)
{
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    CktImageProperty* holder = topic->FindImageProperty();
    // A property without an image counts as no picture. Returning here also skips the cleanup, so
    // a topic that had no picture is not deleted.
    if (holder == nullptr || holder->GetImage() == nullptr)
        return;
    holder->RemoveImage();
    // A floating topic that held only the picture disappears, unless it is selected.
    CktDeleteEmptyFloatingTopicsCommand remove(m_pDocument, topic);
    // Must stay last, because topic and holder may be gone once this has run.
    CktCommand::Process(&remove);
}

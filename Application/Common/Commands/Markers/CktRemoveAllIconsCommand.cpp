/*
 * Empties the icons property of a topic. ExecuteOnObject first asks CanExecuteOnObject, so objects
 * that are no topics, and topics without icons, are passed over unchanged.
 */
#include "CktRemoveAllIconsCommand.h"

#include "CktIconsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAllIconsCommand, CktObjectCollectionCommand)

CktRemoveAllIconsCommand::CktRemoveAllIconsCommand(CktDocument* document, CktDataModelObject* object)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ALL_ICONS"));
}

CktRemoveAllIconsCommand::~CktRemoveAllIconsCommand() = default;

void CktRemoveAllIconsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // The test has proved that the object is a topic with an icons property, which the unchecked
    // cast and the call through the found pointer both depend on.
    if (CanExecuteOnObject(object, continueTesting))
        static_cast<CktTopic*>(object)->FindIconsProperty()->RemoveAllIcons();
}

bool CktRemoveAllIconsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktIconsProperty* icons = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                  ? static_cast<CktTopic*>(object)->FindIconsProperty()
                                  : nullptr;
    const bool can = icons != nullptr && icons->GetIconsCount() != 0;
    // The reverse of the answer: one topic with icons settles the question, and otherwise testing
    // should go on.
    continueTesting = !can;
    return can;
}

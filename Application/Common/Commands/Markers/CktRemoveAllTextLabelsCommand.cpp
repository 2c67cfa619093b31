/*
 * Empties the text-labels property of a topic. The same test serves to enable the command and to
 * guard each removal, so a topic without labels is left untouched.
 */
#include "CktRemoveAllTextLabelsCommand.h"

#include "CktTextLabelsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveAllTextLabelsCommand, CktObjectCollectionCommand)

CktRemoveAllTextLabelsCommand::CktRemoveAllTextLabelsCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_ALL_TEXT_LABELS"));
}

CktRemoveAllTextLabelsCommand::~CktRemoveAllTextLabelsCommand() = default;

void CktRemoveAllTextLabelsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // Without this test the cast could meet an object that is no topic, or the call a null
    // property.
    if (CanExecuteOnObject(object, continueTesting))
        static_cast<CktTopic*>(object)->FindTextLabelsProperty()->RemoveAllTextLabels();
}

bool CktRemoveAllTextLabelsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    // Null stands for three cases alike: no object, an object that is no topic, and a topic
    // without a text-labels property.
    CktTextLabelsProperty* labels = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                        ? static_cast<CktTopic*>(object)->FindTextLabelsProperty()
                                        : nullptr;
    const bool can = labels != nullptr && labels->GetTextLabelsCount() != 0;
    continueTesting = !can;
    return can;
}

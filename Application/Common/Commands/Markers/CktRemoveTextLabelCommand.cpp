/*
 * Takes the label held in m_label off one object at a time, leaving objects that are not topics or
 * lack the label untouched. CanExecuteOnObject holds the whole test, and ExecuteOnObject runs it
 * again before it changes anything. The constructors differ in the base constructor they call: one
 * passes on a single object, the other none.
 */
#include "CktRemoveTextLabelCommand.h"

#include "CktTextLabelsProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveTextLabelCommand, CktObjectCollectionCommand)

CktRemoveTextLabelCommand::CktRemoveTextLabelCommand(CktDocument* document, const CString& label)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this), m_label(label)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_TEXT_LABEL"));
}

CktRemoveTextLabelCommand::CktRemoveTextLabelCommand(CktDocument* document, CktDataModelObject* object, const CString& label)
    : CktObjectCollectionCommand(document, object, false, false, false), CktObjectModelCommand(this), m_label(label)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_TEXT_LABEL"));
}

CktRemoveTextLabelCommand::~CktRemoveTextLabelCommand() = default;

void CktRemoveTextLabelCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // Passing this test proves that the object is a topic with a labels property, so the cast and
    // the pointer below need no check.
    if (!CanExecuteOnObject(object, continueTesting))
        return;
    CktTextLabelsProperty* labels = static_cast<CktTopic*>(object)->FindTextLabelsProperty();
    labels->RemoveTextLabelAt(labels->GetTextLabelIndex(m_label));
}

bool CktRemoveTextLabelCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktTextLabelsProperty* labels = object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                        ? static_cast<CktTopic*>(object)->FindTextLabelsProperty()
                                        : nullptr;
    const bool can = labels != nullptr && labels->HasTextLabel(m_label);
    // The opposite of the answer: a topic with the label gives true and sets false here, a null
    // object the reverse.
    continueTesting = !can;
    return can;
}

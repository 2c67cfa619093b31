/*
 * Clears comments one topic at a time by handing each topic to a nested CktDeleteCommentCommand
 * that is set to take all of them. CanExecuteOnObject is the one gate for this, and it asks to go
 * on testing exactly when it answers false.
 */
#include "CktRemoveCommentsCommand.h"

#include "CktCommentsProperty.h"
#include "CktDeleteCommentCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

// Registered with CktCommand as its record's base, as every registered command but copy and cut.
IMPLEMENT_RUNTIME_CLASS(CktRemoveCommentsCommand, CktCommand)

CktRemoveCommentsCommand::CktRemoveCommentsCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CLEAR_COMMENTS"));
}

CktRemoveCommentsCommand::~CktRemoveCommentsCommand() = default;

void CktRemoveCommentsCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    // Passing this test proves that the object is a topic, which the cast below relies on.
    if (!CanExecuteOnObject(object, continueTesting))
        return;
    CktDeleteCommentCommand command(m_pDocument, static_cast<CktTopic*>(object));
    command.SetAllComments(true);
    CktCommand::Process(&command);
}

bool CktRemoveCommentsCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktCommentsProperty* comments = m_pDocument != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                        ? static_cast<CktTopic*>(object)->FindCommentsProperty()
                                        : nullptr;
    // A missing comments property and one with a count of zero are treated alike.
    const bool can = comments != nullptr && comments->GetCommentsCount() != 0;
    continueTesting = !can;
    return can;
}

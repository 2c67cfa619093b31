/*
 * Removes the notes of each topic the collection command passes in: the notes data, the XHTML text
 * and the ink. ExecuteOnObject first asks CanExecuteOnObject, so objects that are not topics, and
 * topics whose notes are absent or empty, are left untouched.
 */
#include "CktRemoveNotesCommand.h"

#include "CktNotesGroupProperty.h"
#include "CktNotesInkDataProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveNotesCommand, CktObjectCollectionCommand)

CktRemoveNotesCommand::CktRemoveNotesCommand(CktDocument* document)
    : CktObjectCollectionCommand(document, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_NOTES"));
}

CktRemoveNotesCommand::~CktRemoveNotesCommand() = default;

void CktRemoveNotesCommand::ExecuteOnObject(CktDataModelObject* object)
{
    bool continueTesting = false;
    if (!CanExecuteOnObject(object, continueTesting))
        return;
    // The cast and the unchecked pointer rely on the test above, which has confirmed a topic with
    // a notes group.
    CktNotesGroupProperty* notes = static_cast<CktTopic*>(object)->FindNotesGroupProperty();
    notes->RemoveAllNotesData();
    if (CktNotesXhtmlDataProperty* text = notes->FindNotesXhtmlDataProperty()) {
        // The notes text records no undo step of its own: without this one, undo lost it.
        text->EmitSettingRollbackDelta();
        // Comes after the rollback delta, which has to be emitted while the text is still there.
        text->Empty();
    }
    if (CktNotesInkDataProperty* ink = notes->FindNotesInkDataProperty())
        ink->Empty();
}

// Sets continueTesting to the opposite of the result, so one topic with notes is enough to end the
// search.
bool CktRemoveNotesCommand::CanExecuteOnObject(CktDataModelObject* object, bool& continueTesting)
{
    CktNotesGroupProperty* notes = m_pDocument != nullptr && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                                       ? static_cast<CktTopic*>(object)->FindNotesGroupProperty()
                                       : nullptr;
    const bool can = notes != nullptr && !notes->IsNotesEmpty();
    continueTesting = !can;
    return can;
}

/*
 * Leaves the copying to the shared notes manager. CanExecute asks whether the selected topic has
 * notes to copy; Execute looks the topic up again, makes it the manager's current one and starts
 * the copy.
 */
#include "CktCopyNotesCommand.h"

#include "CktNotesGroupProperty.h"
#include "CktNotesManager.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktCopyNotesCommand, CktCommand)

CktCopyNotesCommand::CktCopyNotesCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_WRITE_TOPIC_NOTES"));
}

CktCopyNotesCommand::~CktCopyNotesCommand() = default;

CktTopic* CktCopyNotesCommand::GetSelectedTopic(CktDocument* document)
{
    if (document == nullptr)
        return nullptr;
    CktSelectionCommand selection(document);
    CktDataModelObject* primary = selection.GetPrimaryObject();
    // The static_cast checks nothing itself, so the IsKindOf test has to come first.
    return primary != nullptr && primary->IsKindOf(&CktTopic::classCktTopic) ? static_cast<CktTopic*>(primary) : nullptr;
}

bool CktCopyNotesCommand::CanExecute()
{
    CktTopic* topic = GetSelectedTopic(m_pDocument);
    CktNotesGroupProperty* notes = topic != nullptr ? topic->FindNotesGroupProperty() : nullptr;
    return notes != nullptr && !notes->IsNotesEmpty() && CktNotesManager::GetInstance() != nullptr;
}

void CktCopyNotesCommand::Execute()
{
    CktNotesManager* manager = CktNotesManager::GetInstance();
    CktTopic* topic = GetSelectedTopic(m_pDocument);
    // Both are fetched afresh and may be null if Execute is called without CanExecute.
    if (manager == nullptr || topic == nullptr)
        return;
    // CopyAllNotes takes no topic, so the current one must be set before it.
    manager->SetCurrentTopic(topic);
    manager->CopyAllNotes();
}

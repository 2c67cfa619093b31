/*
 * Runs a notes writer against a topic's notes group as a command and keeps the writer's result
 * code for the caller to read after Execute.
 */
#include "CktSetNotesCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktTopic.h"
#include "CktTopicNotesWriter.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktSetNotesCommand, CktCommand)

CktSetNotesCommand::CktSetNotesCommand(CktTopic* topic, CktTopicNotesWriter* writer)
    : CktCommand(topic != nullptr ? CktAppDataModelUtilities::GetDocumentOfObject(topic) : nullptr), m_pTopic(topic), m_pWriter(writer)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_WRITE_TOPIC_NOTES"));
}

CktSetNotesCommand::~CktSetNotesCommand() = default;

bool CktSetNotesCommand::CanExecute()
{
    return m_pTopic != nullptr && m_pWriter != nullptr;
}

void CktSetNotesCommand::Execute()
{
    // With a null topic or writer nothing is written and the result stays 0.
    if (CanExecute())
        m_result = m_pWriter->WriteNotes(m_pTopic->GetNotesGroupProperty());
}

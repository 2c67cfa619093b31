/*
 * Checks and runs a list of sub-commands together, in the order they were added.
 */
#include "CktCommandContainer.h"

#include <CoreFoundation/CFString.h>

CktCommandContainer::CktCommandContainer(CktDocument* document, bool owns) : CktCommand(document), m_ownsCommands(owns)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CONTAINER"));
}

CktCommandContainer::~CktCommandContainer()
{
    // Without ownership the caller must keep the sub-commands alive until they have run.
    if (m_ownsCommands)
        for (CktCommand* command : m_commands)
            delete command;
    m_commands.clear();
}

bool CktCommandContainer::CanExecute()
{
    if (m_commands.empty())
        return false;
    // A single refusal blocks the whole group.
    for (CktCommand* command : m_commands)
        if (!command->CanExecute())
            return false;
    return true;
}

void CktCommandContainer::Execute()
{
    for (CktCommand* command : m_commands)
        command->Execute();
}

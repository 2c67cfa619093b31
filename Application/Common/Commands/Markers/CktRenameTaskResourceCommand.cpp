/*
 * Renames a task resource through CktMarkerUtilities::RenameTaskListName, where the argument true
 * selects resources.
 */
#include "CktRenameTaskResourceCommand.h"

#include "CktMarkerUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRenameTaskResourceCommand, CktCommand)

CktRenameTaskResourceCommand::CktRenameTaskResourceCommand(CktDocument* document, const CString& formerName, const CString& newName)
    : CktCommand(document), CktObjectModelCommand(this), m_formerName(formerName), m_newName(newName)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RENAME_TASK_RESOURCE"));
}

CktRenameTaskResourceCommand::~CktRenameTaskResourceCommand() = default;

bool CktRenameTaskResourceCommand::CanExecute()
{
    // An empty name is refused before the legend is searched; the former name plays no part in the
    // answer.
    return !m_newName.IsEmpty() && !CktMarkerUtilities::FindTaskResourceMarker(m_pDocument, m_newName, nullptr);
}

void CktRenameTaskResourceCommand::Execute()
{
    CktMarkerUtilities::RenameTaskListName(m_pDocument, true, m_formerName, m_newName);
    // Set after the call without regard to its effect, so it does not prove that a topic listed
    // the former name.
    m_firstFlag = true;
}

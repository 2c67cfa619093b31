/*
 * Renames a task category through CktMarkerUtilities::RenameTaskListName, where the argument false
 * selects categories.
 */
#include "CktRenameTaskCategoryCommand.h"

#include "CktMarkerUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRenameTaskCategoryCommand, CktCommand)

CktRenameTaskCategoryCommand::CktRenameTaskCategoryCommand(CktDocument* document, const CString& formerName, const CString& newName)
    : CktCommand(document), CktObjectModelCommand(this), m_formerName(formerName), m_newName(newName)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_RENAME_TASK_CATEGORY"));
}

CktRenameTaskCategoryCommand::~CktRenameTaskCategoryCommand() = default;

bool CktRenameTaskCategoryCommand::CanExecute()
{
    // Also refuses a new name equal to the former one while the legend has a marker of that name.
    return !m_newName.IsEmpty() && !CktMarkerUtilities::FindTaskCategoryMarker(m_pDocument, m_newName, nullptr);
}

void CktRenameTaskCategoryCommand::Execute()
{
    CktMarkerUtilities::RenameTaskListName(m_pDocument, false, m_formerName, m_newName);
    // Set whatever the rename found: it tells that Execute ran, not that a topic changed.
    m_firstFlag = true;
}

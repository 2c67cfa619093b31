/*
 * Adds a resource marker to the legend of the document's map and, when a former name was given,
 * runs a nested rename from that name to the new one.
 */
#include "CktAddTaskResourceMarkerCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktRenameTaskResourceCommand.h"
#include "CktTaskResourceMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTaskResourceMarkerCommand, CktCommand)

CktAddTaskResourceMarkerCommand::CktAddTaskResourceMarkerCommand(CktDocument* document, const CString& name, const CString& formerName)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name), m_formerName(formerName)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddTaskResourceMarkerCommand::~CktAddTaskResourceMarkerCommand() = default;

bool CktAddTaskResourceMarkerCommand::CanExecute()
{
    // The new name is the key here; the former name is not looked up.
    return !CktMarkerUtilities::FindTaskResourceMarker(m_pDocument, m_newName, nullptr);
}

void CktAddTaskResourceMarkerCommand::Execute()
{
    m_pMarker = m_pDocument->GetMap()->GetMarkersSetGroupProperty()->AddTaskResourceMarker(m_newName);
    // An empty former name, the constructor's default, means there is nothing to rename. Equal
    // names are skipped too: "Team A" to "Team B" runs the rename, "Team A" to "Team A" does not.
    if (!m_formerName.IsEmpty() && m_formerName != m_newName) {
        CktRenameTaskResourceCommand rename(m_pDocument, m_formerName, m_newName);
        CktCommand::Process(&rename);
    }
    m_firstFlag = true;
}

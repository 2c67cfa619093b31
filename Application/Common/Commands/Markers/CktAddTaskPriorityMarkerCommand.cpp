/*
 * Adds a priority marker to the legend of the document's map, then sorts the priority markers with
 * a nested command. GetMarker returns the new marker.
 */
#include "CktAddTaskPriorityMarkerCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktTaskPriorityMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTaskPriorityMarkerCommand, CktCommand)

CktAddTaskPriorityMarkerCommand::CktAddTaskPriorityMarkerCommand(CktDocument* document, const CString& name, EktTaskPriority priority)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name), m_value(priority)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddTaskPriorityMarkerCommand::~CktAddTaskPriorityMarkerCommand() = default;

bool CktAddTaskPriorityMarkerCommand::CanExecute()
{
    // Only the priority decides; the name plays no part. Execute does not repeat the test.
    return !CktMarkerUtilities::FindTaskPriorityMarker(m_pDocument, m_value, nullptr);
}

void CktAddTaskPriorityMarkerCommand::Execute()
{
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    m_pMarker = legend->AddTaskPriorityMarker(m_newName, m_value);
    // Sorting after the insertion brings the new marker into its place. The command is given the
    // priority markers only, so the other legend lists stay out of it.
    CktSortMarkerGroupCommand sort(m_pDocument, legend->GetTaskPriorityMarkers());
    sort.SetAscending(true);
    CktCommand::Process(&sort);
    m_firstFlag = true;
}

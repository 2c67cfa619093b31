/*
 * Adds a percentage marker to the legend of the document's map, then sorts the percentage markers
 * with a nested command. GetMarker returns the new marker.
 */
#include "CktAddTaskPercentageMarkerCommand.h"

#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktTaskPercentageMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTaskPercentageMarkerCommand, CktCommand)

CktAddTaskPercentageMarkerCommand::CktAddTaskPercentageMarkerCommand(CktDocument* document, const CString& name, uint8_t percentage)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name), m_value(percentage)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddTaskPercentageMarkerCommand::~CktAddTaskPercentageMarkerCommand() = default;

bool CktAddTaskPercentageMarkerCommand::CanExecute()
{
    // The percentage is turned into its completion step before the search, so two different
    // percentages of one step count as duplicates. Execute passes on the percentage itself.
    return !CktMarkerUtilities::FindTaskPercentageMarker(m_pDocument, CktAppDataModelUtilities::PercentToTaskPercentage(m_value), nullptr);
}

void CktAddTaskPercentageMarkerCommand::Execute()
{
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    m_pMarker = legend->AddTaskPercentageMarker(m_newName, m_value);
    // The sort has to come after the insertion, or the new marker would be left out of the
    // ordering.
    CktSortMarkerGroupCommand sort(m_pDocument, legend->GetTaskPercentageMarkers());
    sort.SetAscending(true);
    CktCommand::Process(&sort);
    m_firstFlag = true;
}

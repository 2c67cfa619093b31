/*
 * Stores a priority in a legend marker and then runs a sort over the legend's whole priority list.
 * Without a call to SetValue the marker keeps its value, yet the sort still runs. A null marker
 * ends Execute before either step.
 */
#include "CktMarkerTaskPriorityCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMarkerTaskPriorityCommand, CktCommand)

CktMarkerTaskPriorityCommand::CktMarkerTaskPriorityCommand(CktDocument* document, CktTaskPriorityMarker* marker) : CktCommand(document), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    if (marker != nullptr)
        m_value = marker->GetTaskPriorityProperty()->m_taskPriority.GetValue();
}

CktMarkerTaskPriorityCommand::~CktMarkerTaskPriorityCommand() = default;

void CktMarkerTaskPriorityCommand::Execute()
{
    if (m_pMarker == nullptr)
        return;
    if (m_pMarker->GetTaskPriorityProperty()->m_taskPriority.GetValue() != m_value)
        m_pMarker->GetTaskPriorityProperty()->m_taskPriority.SetValue(m_value);
    // The sort has to follow the write, or it would order the list by the former priority.
    CktSortMarkerGroupCommand sort(m_pDocument, m_pDocument->GetMap()->GetMarkersSetGroupProperty()->GetTaskPriorityMarkers());
    sort.SetAscending(true);
    CktCommand::Process(&sort);
}

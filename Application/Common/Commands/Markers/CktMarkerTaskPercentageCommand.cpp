/*
 * Stores a percentage in a legend marker and then runs a sort over the legend's whole percentage
 * list. Without a call to SetValue the marker keeps its value, yet the sort still runs. A null
 * marker ends Execute before either step.
 */
#include "CktMarkerTaskPercentageCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktSortMarkerGroupCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMarkerTaskPercentageCommand, CktCommand)

CktMarkerTaskPercentageCommand::CktMarkerTaskPercentageCommand(CktDocument* document, CktTaskPercentageMarker* marker) : CktCommand(document), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    if (marker != nullptr)
        m_value = marker->GetTaskPercentageProperty()->m_taskPercentage.GetValue();
}

CktMarkerTaskPercentageCommand::~CktMarkerTaskPercentageCommand() = default;

void CktMarkerTaskPercentageCommand::Execute()
{
    if (m_pMarker == nullptr)
        return;
    if (m_pMarker->GetTaskPercentageProperty()->m_taskPercentage.GetValue() != m_value)
        m_pMarker->GetTaskPercentageProperty()->m_taskPercentage.SetValue(m_value);
    // The sort has to follow the write, or it would order the list by the former percentage.
    CktSortMarkerGroupCommand sort(m_pDocument, m_pDocument->GetMap()->GetMarkersSetGroupProperty()->GetTaskPercentageMarkers());
    sort.SetAscending(true);
    CktCommand::Process(&sort);
}

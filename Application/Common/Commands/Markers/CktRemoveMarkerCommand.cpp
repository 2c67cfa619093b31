/*
 * Deletes one legend marker of whatever kind, unless CanExecute finds it missing or in a read-only
 * icon group.
 */
#include "CktRemoveMarkerCommand.h"

#include "CktMarker.h"
#include "CktMarkerUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveMarkerCommand, CktCommand)

CktRemoveMarkerCommand::CktRemoveMarkerCommand(CktDocument* document, CktMarker* marker) : CktCommand(document), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_MARKER"));
}

CktRemoveMarkerCommand::~CktRemoveMarkerCommand() = default;

bool CktRemoveMarkerCommand::CanExecute()
{
    return m_pMarker != nullptr && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker);
}

void CktRemoveMarkerCommand::Execute()
{
    if (m_pMarker != nullptr)
        m_pMarker->Delete();
    // Dropped after Delete, so that a repeated Execute cannot reach the deleted marker.
    m_pMarker = nullptr;
}

/*
 * Deletes an icon group from the legend, unless CanExecute finds it missing or read-only.
 */
#include "CktRemoveIconMarkerGroupCommand.h"

#include "CktIconMarkersSet.h"
#include "CktMarkerUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveIconMarkerGroupCommand, CktCommand)

CktRemoveIconMarkerGroupCommand::CktRemoveIconMarkerGroupCommand(CktDocument* document, CktIconMarkersSet* group) : CktCommand(document), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_MARKERS_GROUP"));
}

CktRemoveIconMarkerGroupCommand::~CktRemoveIconMarkerGroupCommand() = default;

bool CktRemoveIconMarkerGroupCommand::CanExecute()
{
    return m_pGroup != nullptr && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pGroup);
}

void CktRemoveIconMarkerGroupCommand::Execute()
{
    if (m_pGroup != nullptr)
        m_pGroup->Delete();
    // The group must not be used after Delete. With the pointer null, a second Execute does
    // nothing and CanExecute refuses.
    m_pGroup = nullptr;
}

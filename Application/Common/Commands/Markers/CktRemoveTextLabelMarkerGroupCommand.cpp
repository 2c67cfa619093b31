/*
 * Deletes the marker group it was given and then drops its pointer, so that the deletion happens
 * once: afterwards CanExecute answers false and a further Execute does nothing.
 */
#include "CktRemoveTextLabelMarkerGroupCommand.h"

#include "CktTextLabelMarkersSet.h"
#include "CktMarkerUtilities.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktRemoveTextLabelMarkerGroupCommand, CktCommand)

CktRemoveTextLabelMarkerGroupCommand::CktRemoveTextLabelMarkerGroupCommand(CktDocument* document, CktTextLabelMarkersSet* group) : CktCommand(document), m_pGroup(group)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REMOVE_MARKERS_GROUP"));
}

CktRemoveTextLabelMarkerGroupCommand::~CktRemoveTextLabelMarkerGroupCommand() = default;

bool CktRemoveTextLabelMarkerGroupCommand::CanExecute()
{
    return m_pGroup != nullptr;
}

void CktRemoveTextLabelMarkerGroupCommand::Execute()
{
    if (m_pGroup != nullptr)
        m_pGroup->Delete();
    m_pGroup = nullptr;
}

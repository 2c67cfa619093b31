/*
 * Adds a named text label to one legend group and hands the resulting marker back through
 * GetMarker. CanExecute carries the test for a name already in use; Execute itself looks only at
 * the group.
 */
#include "CktAddTextLabelMarkerCommand.h"

#include "CktMarkerUtilities.h"
#include "CktTextLabelMarkersSet.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTextLabelMarkerCommand, CktCommand)

CktAddTextLabelMarkerCommand::CktAddTextLabelMarkerCommand(CktDocument* document, CktTextLabelMarkersSet* group, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_pGroup(group), m_newName(name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddTextLabelMarkerCommand::~CktAddTextLabelMarkerCommand() = default;

bool CktAddTextLabelMarkerCommand::CanExecute()
{
    return m_pGroup != nullptr && !CktMarkerUtilities::IsTextLabelMarker(m_pDocument, m_newName);
}

void CktAddTextLabelMarkerCommand::Execute()
{
    if (m_pGroup != nullptr)
        m_pMarker = m_pGroup->AddTextLabelMarker(m_newName);
    // Set without a group too; the marker pointer stays null in that case.
    m_firstFlag = true;
}

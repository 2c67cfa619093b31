/*
 * Moves a text label by removing the old marker and then adding a new one of the chosen name to
 * the target group. Both steps run as commands of their own, and the result of the add is kept for
 * GetNewMarker.
 */
#include "CktMoveTextLabelMarkerCommand.h"

#include "CktAddTextLabelMarkerCommand.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRemoveMarkerCommand.h"
#include "CktTextLabelMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMoveTextLabelMarkerCommand, CktCommand)

CktMoveTextLabelMarkerCommand::CktMoveTextLabelMarkerCommand(CktDocument* document, CktTextLabelMarkersSet* target,
                                                             CktTextLabelMarker* marker, const CString& name)
    : CktCommand(document), m_newName(name), m_pMarker(marker), m_pTarget(target)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
    if (marker != nullptr)
        m_formerName = marker->GetNameProperty()->m_name.GetValue();
    if (m_newName.IsEmpty())
        m_newName = m_formerName;
}

CktMoveTextLabelMarkerCommand::~CktMoveTextLabelMarkerCommand() = default;

bool CktMoveTextLabelMarkerCommand::CanExecute()
{
    // The marker itself may be null: with a given name and a target group, the command then only
    // adds.
    return !m_newName.IsEmpty() && m_pTarget != nullptr;
}

void CktMoveTextLabelMarkerCommand::Execute()
{
    // Without a target group the marker stays where it is.
    if (m_pTarget == nullptr)
        return;
    // Removing first is possible because the name was copied in the constructor; nothing below
    // reads the old marker.
    if (m_pMarker != nullptr && CktMarkerUtilities::IsTextLabelMarker(m_pDocument, m_formerName)) {
        CktRemoveMarkerCommand remove(m_pDocument, m_pMarker);
        CktCommand::Process(&remove);
    }
    CktAddTextLabelMarkerCommand add(m_pDocument, m_pTarget, m_newName);
    CktCommand::Process(&add);
    m_pNewMarker = add.GetMarker();
    m_made = m_pNewMarker != nullptr;
}

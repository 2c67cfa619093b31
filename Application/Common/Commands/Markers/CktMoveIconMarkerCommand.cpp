/*
 * Moves an icon marker by adding a new one with the same picture to the target and then removing
 * the old one, each through its own command. The constructor reads picture and name from the
 * marker, so CanExecute and Execute work from those copies. After Execute, GetNewMarker gives the
 * added marker, or null when none was made.
 */
#include "CktMoveIconMarkerCommand.h"

#include "CktAddIconMarkerCommand.h"
#include "CktGraphicsImage.h"
#include "CktIconMarker.h"
#include "CktIconMarkersSet.h"
#include "CktMarkerUtilities.h"
#include "CktNameProperty.h"
#include "CktRemoveMarkerCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMoveIconMarkerCommand, CktCommand)

CktMoveIconMarkerCommand::CktMoveIconMarkerCommand(CktDocument* document, CktIconMarkersSet* target, CktIconMarker* marker,
                                                   const CString& name)
    : CktCommand(document), m_newName(name), m_pMarker(marker), m_pTarget(target)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
    if (marker != nullptr) {
        m_pPicture = dynamic_cast<CktGraphicsImage*>(marker->GetImageObject());
        m_formerName = marker->GetNameProperty()->m_name.GetValue();
    }
    // Remains empty only if the marker is null or has no name itself, and CanExecute then refuses.
    if (m_newName.IsEmpty())
        m_newName = m_formerName;
}

CktMoveIconMarkerCommand::~CktMoveIconMarkerCommand() = default;

bool CktMoveIconMarkerCommand::CanExecute()
{
    if (m_pPicture == nullptr || m_newName.IsEmpty())
        return false;
    return !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pMarker) && !CktMarkerUtilities::IsIconMarkersSetReadOnly(m_pTarget);
}

void CktMoveIconMarkerCommand::Execute()
{
    if (m_pPicture == nullptr)
        return;
    // Looked up before the add, which puts a marker with this picture in the legend and would
    // change the answer.
    const bool listed = CktMarkerUtilities::FindIconMarker(m_pDocument, m_pPicture, nullptr, nullptr, nullptr);
    if (!listed)
        m_newName.LoadString(CFSTR("IDS_MAP_MARKER_DEFAULT_ICON_MARKER_NAME"));
    // Added before the old marker goes: a custom picture belongs to the old marker.
    CktAddIconMarkerCommand add(m_pDocument, m_pTarget, m_newName, m_pPicture, nullptr);
    CktCommand::Process(&add);
    if (listed) {
        CktRemoveMarkerCommand remove(m_pDocument, m_pMarker);
        CktCommand::Process(&remove);
    }
    m_pNewMarker = add.GetMarker();
    m_made = m_pNewMarker != nullptr;
}

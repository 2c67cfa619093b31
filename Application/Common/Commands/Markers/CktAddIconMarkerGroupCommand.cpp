/*
 * Adds a named icon group to the legend of the document's map and keeps it for GetGroup.
 */
#include "CktAddIconMarkerGroupCommand.h"

#include "CktDocument.h"
#include "CktIconMarkersSet.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddIconMarkerGroupCommand, CktCommand)

CktAddIconMarkerGroupCommand::CktAddIconMarkerGroupCommand(CktDocument* document, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKERS_GROUP"));
    // The name is settled at construction, so Execute needs no test of its own. Any non-empty name
    // is kept as given.
    if (m_newName.IsEmpty())
        m_newName.LoadString(CFSTR("IDS_NEW_ICON_MARKER_GROUP"));
}

CktAddIconMarkerGroupCommand::~CktAddIconMarkerGroupCommand() = default;

void CktAddIconMarkerGroupCommand::Execute()
{
    m_pGroup = m_pDocument->GetMap()->GetMarkersSetGroupProperty()->AddIconMarkersSet(m_newName);
    m_firstFlag = true;
}

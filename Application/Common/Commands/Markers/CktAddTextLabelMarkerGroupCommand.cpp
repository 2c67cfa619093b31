/*
 * Creates a text-label group in the legend of the document's map and keeps it for GetGroup. The
 * name is settled on construction, so Execute only passes it on.
 */
#include "CktAddTextLabelMarkerGroupCommand.h"

#include "CktDocument.h"
#include "CktTextLabelMarkersSet.h"
#include "CktMap.h"
#include "CktMarkersSetGroupProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTextLabelMarkerGroupCommand, CktCommand)

CktAddTextLabelMarkerGroupCommand::CktAddTextLabelMarkerGroupCommand(CktDocument* document, const CString& name)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKERS_GROUP"));
    if (m_newName.IsEmpty())
        m_newName.LoadString(CFSTR("IDS_NEW_TEXT_MARKER_GROUP"));
}

CktAddTextLabelMarkerGroupCommand::~CktAddTextLabelMarkerGroupCommand() = default;

void CktAddTextLabelMarkerGroupCommand::Execute()
{
    // Needs a document with a map, since nothing along this chain is tested for null.
    m_pGroup = m_pDocument->GetMap()->GetMarkersSetGroupProperty()->AddTextLabelMarkersSet(m_newName);
    m_firstFlag = true;
}

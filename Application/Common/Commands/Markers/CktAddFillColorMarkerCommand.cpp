/*
 * Adds a named marker for one fill colour to the legend of the document's map and keeps it for
 * GetMarker.
 */
#include "CktAddFillColorMarkerCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktFillColorMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddFillColorMarkerCommand, CktCommand)

CktAddFillColorMarkerCommand::CktAddFillColorMarkerCommand(CktDocument* document, const CString& name, uint32_t color)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name), m_value(color)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddFillColorMarkerCommand::~CktAddFillColorMarkerCommand() = default;

bool CktAddFillColorMarkerCommand::CanExecute()
{
    // Only the colour is compared, so a marker with the same name but another colour does not
    // block this one. Execute does not repeat the test.
    return !CktMarkerUtilities::FindFillColorMarker(m_pDocument, m_value, nullptr);
}

void CktAddFillColorMarkerCommand::Execute()
{
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    m_pMarker = legend->AddFillColorMarker(m_newName, m_value);
    m_firstFlag = true;
}

/*
 * Adds a named marker for one text colour to the legend of the document's map and keeps it for
 * GetMarker.
 */
#include "CktAddTextColorMarkerCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktTextColorMarker.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktAddTextColorMarkerCommand, CktCommand)

CktAddTextColorMarkerCommand::CktAddTextColorMarkerCommand(CktDocument* document, const CString& name, uint32_t color)
    : CktCommand(document), CktObjectModelCommand(this), m_newName(name), m_value(color)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_ADD_MARKER"));
}

CktAddTextColorMarkerCommand::~CktAddTextColorMarkerCommand() = default;

bool CktAddTextColorMarkerCommand::CanExecute()
{
    // The search covers text-colour markers by colour, so the name has no say in whether the
    // command may run. Execute does not repeat the test.
    return !CktMarkerUtilities::FindTextColorMarker(m_pDocument, m_value, nullptr);
}

void CktAddTextColorMarkerCommand::Execute()
{
    CktMarkersSetGroupProperty* legend = m_pDocument->GetMap()->GetMarkersSetGroupProperty();
    m_pMarker = legend->AddTextColorMarker(m_newName, m_value);
    m_firstFlag = true;
}

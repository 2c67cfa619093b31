/*
 * Writes a new fill colour into one marker, with the value held in the command between
 * construction and Execute.
 */
#include "CktMarkerFillColorCommand.h"

#include "CktFillColorMarker.h"
#include "CktFillColorProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMarkerFillColorCommand, CktCommand)

CktMarkerFillColorCommand::CktMarkerFillColorCommand(CktDocument* document, CktFillColorMarker* marker) : CktCommand(document), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    // Without a marker the value stays 0 and Execute does nothing.
    if (marker != nullptr)
        m_value = marker->GetFillColorProperty()->m_fillColor.GetValue();
}

CktMarkerFillColorCommand::~CktMarkerFillColorCommand() = default;

void CktMarkerFillColorCommand::Execute()
{
    if (m_pMarker == nullptr)
        return;
    // An equal colour is not written, so running without SetValue leaves an unchanged marker
    // untouched.
    if (m_pMarker->GetFillColorProperty()->m_fillColor.GetValue() != m_value)
        m_pMarker->GetFillColorProperty()->m_fillColor.SetValue(m_value);
}

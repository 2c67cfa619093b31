/*
 * Stores a text colour in a legend marker, writing only when it differs from the present one.
 * Unlike the percentage and priority commands it runs no sort, so the marker keeps its place in
 * the list.
 */
#include "CktMarkerTextColorCommand.h"

#include "CktTextColorMarker.h"
#include "CktTextColorProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktMarkerTextColorCommand, CktCommand)

CktMarkerTextColorCommand::CktMarkerTextColorCommand(CktDocument* document, CktTextColorMarker* marker) : CktCommand(document), m_pMarker(marker)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_MODIFY_MARKER"));
    if (marker != nullptr)
        m_value = marker->GetTextColorProperty()->m_textColor.GetValue();
}

CktMarkerTextColorCommand::~CktMarkerTextColorCommand() = default;

void CktMarkerTextColorCommand::Execute()
{
    if (m_pMarker == nullptr)
        return;
    if (m_pMarker->GetTextColorProperty()->m_textColor.GetValue() != m_value)
        m_pMarker->GetTextColorProperty()->m_textColor.SetValue(m_value);
}

/*
 * Applies the mode and colour chosen beforehand to the map's background fill, and writes the
 * property only when that changes something.
 */
#include "CktBackgroundFillCommand.h"

#include "CktBackgroundFillProperty.h"
#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktBackgroundFillCommand, CktCommand)

CktBackgroundFillCommand::CktBackgroundFillCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_BACKGROUNDFILL"));
}

CktBackgroundFillCommand::~CktBackgroundFillCommand() = default;

// In mode kNothing neither branch applies. Clearing turns a stored 0xFF336699 into null but leaves
// null or 0 as it is; setting 0xFF336699 over the same value writes nothing.
void CktBackgroundFillCommand::Execute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (map == nullptr)
        return;
    CktBackgroundFillProperty* fill = map->GetStyleGroupProperty()->GetBackgroundFillProperty();
    auto& color = fill->m_fillColor;
    // Cleared, the fill goes back to its default.
    if (m_mode == kClear && !color.IsNull() && color.GetValue() != 0)
        color.SetNull();
    else if (m_mode == kSet && (color.IsNull() || color.GetValue() != m_color))
        color.SetValue(m_color);
}

/*
 * Turns the 3-D look of the map's style on or off. The constructor takes over the alpha and offset
 * the style has, and Execute acts on the mode chosen with SetEnabled; without that call, or
 * without a look property, it changes nothing.
 */
#include "CktThreeDLookCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktStyleGroupProperty.h"
#include "CktThreeDLookProperty.h"

#include <CoreFoundation/CFString.h>

CktThreeDLookCommand::CktThreeDLookCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_THREEDLOOK"));
    if (CktThreeDLookProperty* look = GetLook()) {
        // Alpha and offset are taken over separately: with an alpha of 0.5 and no offset, the
        // command holds 0.5 and (1, 1).
        if (!look->m_alpha.IsNull())
            m_alpha = look->m_alpha.GetValue();
        if (!look->IsOffsetNull())
            look->GetOffset(m_offsetX, m_offsetY);
    }
}

CktThreeDLookCommand::~CktThreeDLookCommand() = default;

CktThreeDLookProperty* CktThreeDLookCommand::GetLook() const
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr ? style->GetThreeDLookProperty() : nullptr;
}

bool CktThreeDLookCommand::IsEnabled(CktThreeDLookProperty* look)
{
    return look != nullptr && !look->IsOffsetNull() && !look->m_alpha.IsNull();
}

void CktThreeDLookCommand::Execute()
{
    CktThreeDLookProperty* look = GetLook();
    if (look == nullptr || m_mode == 0)
        return;
    if (m_mode == 1) {
        // A half-set look, with only the alpha or only the offset, still gets cleared.
        if (look->m_alpha.IsNull() && look->IsOffsetNull())
            return;
        look->BeforeValuePropertyModified();
        look->m_alpha.SetNull();
        look->m_cx.SetNull();
        look->m_cy.SetNull();
        look->AfterValuePropertyModified();
        return;
    }
    float x = 0.0f;
    float y = 0.0f;
    look->GetOffset(x, y);
    // Returns before the modification calls if nothing would change. IsEnabled comes first because
    // a null value must be written even where the numbers match.
    if (IsEnabled(look) && look->m_alpha.GetValue() == m_alpha && x == m_offsetX && y == m_offsetY)
        return;
    look->BeforeValuePropertyModified();
    look->m_alpha.SetValue(m_alpha);
    look->m_cx.SetValue(m_offsetX);
    look->m_cy.SetValue(m_offsetY);
    look->AfterValuePropertyModified();
}

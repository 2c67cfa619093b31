#include "CktValuePropertyChangeBracket.h"

#include "CktDataModelValueProperty.h"

void CktValuePropertyChangeBracket::Open()
{
    // Reported while still passing on, so only the outermost Open reaches the property.
    static_cast<CktDataModelValuePropertyInternal*>(m_pProperty)->BeforeValuePropertyModified();
    ++m_depth;
}

void CktValuePropertyChangeBracket::Close()
{
    if (m_depth == 0)
        return;
    --m_depth;
    static_cast<CktDataModelValuePropertyInternal*>(m_pProperty)->AfterValuePropertyModified();
}

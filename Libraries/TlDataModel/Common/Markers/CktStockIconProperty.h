// "OneStockIcon": the icon type of a stock icon marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "EktIconType.h"

// A declaration is enough for the template argument here; the source file includes the attribute's
// header before it defines the constructor and destructor.
class CktIconTypeAttribute;

class CktStockIconProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktStockIconProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStockIconProperty();
    ~CktStockIconProperty() override;

    // Public, so CktStockIconMarker reads the type directly through GetValue.
    CktDataModelDirectValueSimple<EktIconType, CktIconTypeAttribute> m_iconType;
};

// A stock icon marker: a name and the icon type (its "OneStockIcon" child, made with it).
#pragma once

#include "CktIconMarker.h"
#include "CktXmlDirectElement.h"

class CktStockIconProperty;

class CktStockIconMarker : public CktIconMarker {
    DECLARE_XML_COMPLEX_CLASS(CktStockIconMarker, CktIconMarker)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStockIconMarker();
    ~CktStockIconMarker() override;

    CktStockIconProperty* GetStockIconProperty();
    // The host's picture of the icon type.
    CObject* GetImageObject() override;

protected:
    CktXmlDirectElement<CktStockIconProperty> m_stockIcon;
};

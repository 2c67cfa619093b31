// "StockIcon": a built-in icon of a topic, by type; the host draws it.
#pragma once

#include "CktIcon.h"
#include "CktXmlDirectAttribute.h"
#include "EktIconType.h"

class CktIconTypeAttribute;
class CktXmlContext;

class CktStockIcon : public CktIcon {
    DECLARE_XML_COMPLEX_CLASS(CktStockIcon, CktIcon)
    DECLARE_XML_DIRECT_NODES()
public:
    CktStockIcon();
    ~CktStockIcon() override;

    // A new icon of the type, set without notification.
    static CktStockIcon* New(CktXmlContext* context, EktIconType type);

    CObject* GetImageObject() override;

    CktXmlDirectAttribute<EktIconType, CktIconTypeAttribute> m_iconType;
};

// "CustomBusinessData": the display option of a topic's custom business data. A property read
// without "ZoomContent" zooms its content.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktXmlBooleanAttribute;

class CktCustomBusinessDataProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktCustomBusinessDataProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCustomBusinessDataProperty();
    ~CktCustomBusinessDataProperty() override;

    // One change: "ZoomContent" as the other's, absent when the other has none.
    void SetFrom(CktDataModelValueProperty* other) override;
    void Empty();

    CktDataModelDirectValueSimple<bool, CktXmlBooleanAttribute> m_zoomContent;

protected:
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
};

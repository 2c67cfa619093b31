// "ImageSize": the displayed size of an image in millimetres.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

class CktSizeAttribute;

class CktImageSizeProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktImageSizeProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktImageSizeProperty();
    ~CktImageSizeProperty() override;

    // Width set, then height.
    static CktImageSizeProperty* New(CktXmlContext* context, float width, float height);

    // An absent value reads as 0.
    void GetSize(float& width, float& height) const;
    // One change.
    void SetSize(float width, float height);

    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_width;
    CktDataModelDirectValueSimple<float, CktSizeAttribute> m_height;
};

// "BackgroundFill": the background colour of the map (0xAARRGGBB); absent, the map has none.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"
#include "CktColorAttribute.h"

class CktBackgroundFillProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktBackgroundFillProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktBackgroundFillProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktBackgroundFillProperty();
    ~CktBackgroundFillProperty() override;

    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_fillColor;
};

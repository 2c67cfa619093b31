// "TextColor": the colour of a text-colour marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktColorAttribute;

class CktTextColorProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktTextColorProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextColorProperty();
    ~CktTextColorProperty() override;

    // The colour is a plain 32-bit number in code and a CktColorAttribute in XML; nothing in this
    // class checks or converts the number.
    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_textColor;
};

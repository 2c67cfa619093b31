// "FillColor": the colour of a fill-colour marker.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

// Keeps the colour as one 32-bit number, with the attribute class given as the second template
// argument standing for its XML form.
class CktColorAttribute;

class CktFillColorProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktFillColorProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFillColorProperty();
    ~CktFillColorProperty() override;

    CktDataModelDirectValueSimple<uint32_t, CktColorAttribute> m_fillColor;
};

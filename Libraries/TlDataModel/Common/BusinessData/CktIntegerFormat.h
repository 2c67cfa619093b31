// "IntegerFormat": the bounds of an integer custom-property value, stored as given (no check
// that the lower bound lies below the upper). Each setter is one change of the enclosing value
// property.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktIntegerFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktIntegerFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIntegerFormat();
    ~CktIntegerFormat() override;

    void SetMaxInt(uint32_t maxInt);
    void SetMinInt(uint32_t minInt);

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_maxInt;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_minInt;
};

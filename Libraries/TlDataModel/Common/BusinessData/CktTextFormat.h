// "TextFormat": the longest text a custom-property value allows. Each setter is one change of the enclosing value
// property.
#pragma once

#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktTextFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktTextFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextFormat();
    ~CktTextFormat() override;

    void SetMaxLength(uint32_t maxLength);

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_maximumLength;
};

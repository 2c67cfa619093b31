// "MaskedFieldFormat": the input mask of a custom-property value, its literal characters
// and the characters it accepts. Each setter is one change of the enclosing value
// property.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlStringAttribute;

class CktMaskedFieldFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktMaskedFieldFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMaskedFieldFormat();
    ~CktMaskedFieldFormat() override;

    void SetMask(const CString& mask);
    void SetLiteral(const CString& literal);
    void SetValidChars(const CString& validChars);

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_mask;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_literal;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_validChars;
};

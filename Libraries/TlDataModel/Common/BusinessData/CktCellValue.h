// "CellValue": what a table cell holds: a text, a number, and which of the two counts. Every
// value in memory has its "Type": one made or read without it gets Text.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "EktTableDataValueType.h"
#include "TlXmlClassStatics.h"

class CktTableDataValueTypeAttribute;
class CktXmlDoubleAttribute;
class CktXmlStringAttribute;

class CktCellValue : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCellValue, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellValue();
    ~CktCellValue() override;

    void SetText(const CString& text);
    void SetNumber(double number);
    void SetType(EktTableDataValueType type);
    void SetTextNull();
    void SetNumberNull();
    void SetTypeNull();
    // None of the three is present.
    bool IsEmpty() const;

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_text;
    CktXmlDirectAttribute<double, CktXmlDoubleAttribute> m_number;
    CktXmlDirectAttribute<EktTableDataValueType, CktTableDataValueTypeAttribute> m_type;

protected:
    void OnAfterInitialize() override;
};

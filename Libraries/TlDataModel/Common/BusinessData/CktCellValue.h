// "CellValue": what a table cell holds: a text, a number, and which of the two counts. A value
// made or read without "Type" gets Text; only removing it leaves a value without.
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
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterInitialize() override;

private:
    // A copy is initialised as its source was, without completing it.
    bool m_isCopy = false;
};

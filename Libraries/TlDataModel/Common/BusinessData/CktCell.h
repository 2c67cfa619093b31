// "Cell": one cell of a table row, naming its column by the column's URI, with its stored value,
// an optional formula text and an optional comment.
#pragma once

#include "CString.h"
#include "CktCellFormula.h"
#include "CktCellValue.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlAnyUriAttribute;
class CktXmlStringAttribute;

class CktCell : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCell, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCell();
    ~CktCell() override;

    // A new cell of the column, without value and formula; nothing is reported.
    static CktCell* New(CktXmlContext* context, const CString& columnUri);

    const CString& GetColumnUri() const { return m_columnUri.GetValue(); }
    void SetComment(const CString& comment);
    // The value and the formula, made on first request.
    CktCellValue* GetCellValue();
    CktCellFormula* GetCellFormula();
    CktCellValue* FindCellValue() const { return m_cellValue.GetTypedElement(); }
    CktCellFormula* FindCellFormula() const { return m_cellFormula.GetTypedElement(); }
    // A formula text is present.
    bool HasCellFormula() const;
    // Neither a value with content, nor a comment, nor a formula text.
    bool IsEmpty() const;

    CktXmlDirectAttribute<CString, CktXmlAnyUriAttribute> m_columnUri;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_comment;
    CktXmlDirectElement<CktCellValue> m_cellValue;
    CktXmlDirectElement<CktCellFormula> m_cellFormula;
};

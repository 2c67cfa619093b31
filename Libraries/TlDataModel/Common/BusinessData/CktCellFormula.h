// "CellFormula": the formula text of a table cell, stored for the application's evaluator. The
// element can stay without its text; a present text counts as a formula even when empty.
#pragma once

#include "CString.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlStringAttribute;

class CktCellFormula : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktCellFormula, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellFormula();
    ~CktCellFormula() override;

    // The table sets and clears the text (it keeps its list of formula cells in step).
    void SetCellFormulaInternal(const CString& formula);
    void SetCellFormulaNullInternal();
    const CString& GetFormula() const { return m_cellFormula.GetValue(); }
    bool HasFormula() const { return !m_cellFormula.IsNull(); }
    bool IsEmpty() const { return m_cellFormula.IsNull(); }

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_cellFormula;
};

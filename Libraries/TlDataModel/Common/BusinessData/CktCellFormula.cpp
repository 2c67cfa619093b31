/*
 * Wraps the formula text as one attribute whose presence, not its content, decides whether there
 * is a formula.
 */
#include "CktCellFormula.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellFormula, ThoughtLoomApplicationNamespaceUri, CellFormulaTypeName)

BEGIN_XML_DIRECT_NODES(CktCellFormula)
    XML_DIRECT_NODE(m_cellFormula, ThoughtLoomApplicationNamespaceUri, CellFormulaAttributeName)
END_XML_DIRECT_NODES()

CktCellFormula::CktCellFormula() : CktDataModelValuePropertyChildElement(this) {}

CktCellFormula::~CktCellFormula() = default;

void CktCellFormula::SetCellFormulaInternal(const CString& formula)
{
    TlTableElementChange::Set(*this, m_cellFormula, formula);
}

// This is the way to remove a formula; setting an empty text would leave HasFormula true. The
// element itself stays.
void CktCellFormula::SetCellFormulaNullInternal()
{
    TlTableElementChange::SetNull(*this, m_cellFormula);
}

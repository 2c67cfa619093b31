/*
 * Holds one table cell: the URI of its column, a comment, and value and formula children made on
 * request. The two queries read the members directly, so asking about a cell adds nothing to it.
 */
#include "CktCell.h"

#include "CktCellFormula.h"
#include "CktCellValue.h"
#include "CktTableElementChange.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCell, ThoughtLoomApplicationNamespaceUri, CellTypeName)

BEGIN_XML_DIRECT_NODES(CktCell)
    XML_DIRECT_NODE(m_columnUri, ThoughtLoomApplicationNamespaceUri, ColumnUriAttributeName)
    XML_DIRECT_NODE(m_comment, ThoughtLoomApplicationNamespaceUri, CommentAttributeName)
    XML_DIRECT_NODE(m_cellValue, ThoughtLoomApplicationNamespaceUri, CellValueElementName)
    XML_DIRECT_NODE(m_cellFormula, ThoughtLoomApplicationNamespaceUri, CellFormulaElementName)
END_XML_DIRECT_NODES()

CktCell::CktCell() : CktDataModelValuePropertyChildElement(this) {}

CktCell::~CktCell() = default;

// The column URI is set directly, with no change reported, as the cell does not belong to a table
// yet.
CktCell* CktCell::New(CktXmlContext* context, const CString& columnUri)
{
    CktCell* cell = New(context);
    cell->m_columnUri.SetValue(columnUri);
    return cell;
}

void CktCell::SetComment(const CString& comment)
{
    TlTableElementChange::Set(*this, m_comment, comment);
}

CktCellValue* CktCell::GetCellValue()
{
    return TlTableElementChange::GetOrMake(m_cellValue, GetContext());
}

CktCellFormula* CktCell::GetCellFormula()
{
    return TlTableElementChange::GetOrMake(m_cellFormula, GetContext());
}

// The child alone proves nothing, since GetCellFormula makes one just by being called; the child
// has to hold a formula too.
bool CktCell::HasCellFormula() const
{
    const CktCellFormula* formula = m_cellFormula.GetTypedElement();
    return formula != nullptr && formula->HasFormula();
}

// The column URI does not count, so a cell fresh from New is empty. A comment counts as soon as it
// is present, whatever its text.
bool CktCell::IsEmpty() const
{
    if (const CktCellValue* value = m_cellValue.GetTypedElement(); value != nullptr && !value->IsEmpty())
        return false;
    if (!m_comment.IsNull())
        return false;
    const CktCellFormula* formula = m_cellFormula.GetTypedElement();
    return formula == nullptr || formula->IsEmpty();
}

/*
 * Holds a table column's index, URI, header and width as optional attributes. New fills in the
 * identity of a column before it is in use, writing the attributes directly; the setters for
 * index, header and width go through TlTableElementChange instead.
 */
#include "CktColumn.h"

#include "CktTableElementChange.h"
#include "CktXmlAnyUriAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktColumn, ThoughtLoomApplicationNamespaceUri, ColumnTypeName)

BEGIN_XML_DIRECT_NODES(CktColumn)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_columnUri, ThoughtLoomApplicationNamespaceUri, ColumnUriAttributeName)
    XML_DIRECT_NODE(m_columnHeader, ThoughtLoomApplicationNamespaceUri, ColumnHeaderAttributeName)
    XML_DIRECT_NODE(m_columnWidth, ThoughtLoomApplicationNamespaceUri, ColumnWidthAttributeName)
END_XML_DIRECT_NODES()

CktColumn::CktColumn() : CktDataModelValuePropertyChildElement(this) {}

CktColumn::~CktColumn() = default;

CktColumn* CktColumn::New(CktXmlContext* context, const CString& uri, uint32_t index)
{
    // The one-argument New makes the bare element in the context; the URI and index are then
    // stored without a change being reported.
    CktColumn* column = New(context);
    column->m_columnUri.SetValue(uri);
    column->m_index.SetValue(index);
    return column;
}

void CktColumn::SetIndexInternal(uint32_t index)
{
    TlTableElementChange::Set(*this, m_index, index);
}

void CktColumn::SetColumnHeader(const CString& header)
{
    TlTableElementChange::Set(*this, m_columnHeader, header);
}

void CktColumn::SetColumnWidth(float width)
{
    TlTableElementChange::Set(*this, m_columnWidth, width);
}

bool CktColumn::IsEmpty() const
{
    // Tests presence, not value: a column with index 0 is not empty, nor is one made by New.
    return m_index.IsNull() && m_columnUri.IsNull() && m_columnHeader.IsNull() && m_columnWidth.IsNull();
}

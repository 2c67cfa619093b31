/*
 * Binds an index attribute and two child elements into one entry of an indexed array. The children
 * come from CktDocumentChildren::GetOrMake, so merely asking for one can add an element to the
 * tree, while reading the index changes nothing.
 */
#include "CktConnectionGroupProperty.h"

#include "CktConnectionProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktConnectionGroupProperty, ThoughtLoomApplicationNamespaceUri, ConnectionGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktConnectionGroupProperty)
    XML_DIRECT_NODE(m_index, ThoughtLoomApplicationNamespaceUri, IndexAttributeName)
    XML_DIRECT_NODE(m_connection, ThoughtLoomApplicationNamespaceUri, ConnectionElementName)
    XML_DIRECT_NODE(m_connectionStyle, ThoughtLoomApplicationNamespaceUri, ConnectionStyleElementName)
END_XML_DIRECT_NODES()

CktConnectionGroupProperty::CktConnectionGroupProperty() = default;

CktConnectionGroupProperty::~CktConnectionGroupProperty() = default;

CktConnectionProperty* CktConnectionGroupProperty::GetConnectionProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_connection);
}

CktConnectionStyleProperty* CktConnectionGroupProperty::GetConnectionStyleProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_connectionStyle);
}

uint32_t CktConnectionGroupProperty::GetArrayIndex() const
{
    // An absent attribute and a stored 0 give the same result, so a caller cannot tell them apart
    // here.
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktConnectionGroupProperty::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

bool CktConnectionGroupProperty::IsCoreAttributeName(const CktXmlName& name)
{
    // The name is built once, on the first call. It is compared before the base class is asked, so
    // the index adds to the base's core names.
    static const CktXmlName indexName{CString(ThoughtLoomApplicationNamespaceUri), CString(IndexAttributeName)};
    return name == indexName || CktDataModelGroupProperty::IsCoreAttributeName(name);
}

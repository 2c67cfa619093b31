/*
 * Gives access to the four children that make up a topic's business data. The Get methods go
 * through one helper that makes a missing child for this group, while the Find methods only read
 * the member and may return null. Empty mixes both ways: it requests the business data, making it
 * if need be, but reads the other members directly so that it makes none of them.
 */
#include "CktBusinessDataGroupProperty.h"

#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktBusinessDataProperty.h"
#include "CktCustomBusinessDataGroupProperty.h"
#include "CktDocumentChildren.h"
#include "CktTableBusinessDataGroupProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri, BusinessDataGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktBusinessDataGroupProperty)
    XML_DIRECT_NODE(m_businessData, ThoughtLoomApplicationNamespaceUri, BusinessDataElementName)
    XML_DIRECT_NODE(m_attributeBox, ThoughtLoomApplicationNamespaceUri, AttributeBoxBusinessDataElementName)
    XML_DIRECT_NODE(m_tableBusinessDataGroup, ThoughtLoomApplicationNamespaceUri, TableBusinessDataGroupElementName)
    XML_DIRECT_NODE(m_customBusinessDataGroup, ThoughtLoomApplicationNamespaceUri, CustomBusinessDataGroupElementName)
END_XML_DIRECT_NODES()

CktBusinessDataGroupProperty::CktBusinessDataGroupProperty() = default;

CktBusinessDataGroupProperty::~CktBusinessDataGroupProperty() = default;

CktBusinessDataProperty* CktBusinessDataGroupProperty::GetBusinessDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_businessData);
}

CktAttributeBoxBusinessDataProperty* CktBusinessDataGroupProperty::GetAttributeBoxBusinessDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_attributeBox);
}

CktTableBusinessDataGroupProperty* CktBusinessDataGroupProperty::GetTableBusinessDataGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_tableBusinessDataGroup);
}

// Goes through two levels: the group getter makes a missing table group, and that group then
// supplies its table. Merely asking for the table can therefore add both elements to the document.
CktTableBusinessDataProperty* CktBusinessDataGroupProperty::GetTableBusinessDataProperty()
{
    return GetTableBusinessDataGroupProperty()->GetTableBusinessDataProperty();
}

CktCustomBusinessDataGroupProperty* CktBusinessDataGroupProperty::GetCustomBusinessDataGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_customBusinessDataGroup);
}

// A constant answer that does not depend on the children, so it still holds after Empty.
bool CktBusinessDataGroupProperty::IsMandatory()
{
    return true;
}

void CktBusinessDataGroupProperty::Empty()
{
    CktBusinessDataProperty* data = GetBusinessDataProperty();
    // For the two URIs and the type, the stored value is replaced and then the attribute is made
    // absent. The clearing call comes last so that the attribute does not end up present with an
    // empty value.
    data->m_uri.SetValue(CString());
    data->m_uri.SetNull();
    data->m_variationUri.SetValue(CString());
    data->m_variationUri.SetNull();
    data->m_businessDataType.SetValue(kBusinessDataTypeNone);
    data->m_businessDataType.SetNull();
    // These three are only made absent; no replacement value is written first.
    data->m_resizable.SetNull();
    data->m_width.SetNull();
    data->m_height.SetNull();
    // The remaining children are emptied in place and stay linked to the group. For a topic that
    // has only a table, the table is emptied while the attribute box and the custom group stay
    // absent.
    if (CktAttributeBoxBusinessDataProperty* box = m_attributeBox.GetTypedElement())
        box->Empty();
    if (CktTableBusinessDataGroupProperty* table = m_tableBusinessDataGroup.GetTypedElement())
        table->Empty();
    if (CktCustomBusinessDataGroupProperty* custom = m_customBusinessDataGroup.GetTypedElement())
        custom->Empty();
}

// Empty makes this child, so the result is not null after that call, whereas the other finders can
// still return null then.
CktBusinessDataProperty* CktBusinessDataGroupProperty::FindBusinessDataProperty() const
{
    return m_businessData.GetTypedElement();
}

CktAttributeBoxBusinessDataProperty* CktBusinessDataGroupProperty::FindAttributeBoxBusinessDataProperty() const
{
    return m_attributeBox.GetTypedElement();
}

CktTableBusinessDataGroupProperty* CktBusinessDataGroupProperty::FindTableBusinessDataGroupProperty() const
{
    return m_tableBusinessDataGroup.GetTypedElement();
}

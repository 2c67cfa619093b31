/*
 * Keeps a repeatable property's place in its "Index" attribute and counts that attribute among the
 * core names, next to those the base class knows.
 */
#include "CktDataModelMultiProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDataModelMultiProperty, ThoughtLoomCoreNamespaceUri, MultipleTypeName)

const CktXmlName& CktDataModelMultiProperty::IndexAttributeXmlName()
{
    static const CktXmlName name{CString(ThoughtLoomCoreNamespaceUri), CString(IndexAttributeName)};
    return name;
}

BEGIN_XML_DIRECT_NODES(CktDataModelMultiProperty)
    XML_DIRECT_NODE_NAMED(m_index, IndexAttributeXmlName())
END_XML_DIRECT_NODES()

CktDataModelMultiProperty::CktDataModelMultiProperty() = default;

CktDataModelMultiProperty::~CktDataModelMultiProperty() = default;

uint32_t CktDataModelMultiProperty::GetArrayIndex() const
{
    // An absent "Index" and a stored 0 give the same answer; a caller that must tell them apart
    // has to look for the attribute itself.
    return m_index.IsNull() ? 0 : m_index.GetValue();
}

void CktDataModelMultiProperty::SetArrayIndex(uint32_t index)
{
    m_index.SetValue(index);
}

bool CktDataModelMultiProperty::IsCoreAttributeName(const CktXmlName& name)
{
    return name == IndexAttributeXmlName() || CktDataModelValueProperty::IsCoreAttributeName(name);
}

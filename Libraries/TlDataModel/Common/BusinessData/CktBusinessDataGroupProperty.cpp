#include "CktBusinessDataGroupProperty.h"

#include "CktBusinessDataProperty.h"
#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri, BusinessDataGroupTypeName)

BEGIN_XML_DIRECT_NODES(CktBusinessDataGroupProperty)
    XML_DIRECT_NODE(m_businessData, ThoughtLoomApplicationNamespaceUri, BusinessDataElementName)
END_XML_DIRECT_NODES()

CktBusinessDataGroupProperty::CktBusinessDataGroupProperty() = default;

CktBusinessDataGroupProperty::~CktBusinessDataGroupProperty() = default;

CktBusinessDataProperty* CktBusinessDataGroupProperty::GetBusinessDataProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_businessData);
}

bool CktBusinessDataGroupProperty::IsMandatory()
{
    return true;
}

void CktBusinessDataGroupProperty::Empty()
{
    CktBusinessDataProperty* data = GetBusinessDataProperty();
    data->m_uri.SetValue(CString());
    data->m_uri.SetNull();
    data->m_variationUri.SetValue(CString());
    data->m_variationUri.SetNull();
    data->m_businessDataType.SetValue(kBusinessDataTypeNone);
    data->m_businessDataType.SetNull();
    data->m_resizable.SetNull();
    data->m_width.SetNull();
    data->m_height.SetNull();
}

#include "CktTopicViewGroupProperty.h"

#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicViewGroupProperty, ThoughtLoomApplicationNamespaceUri, TopicViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktTopicViewGroupProperty, ThoughtLoomApplicationNamespaceUri, TopicViewGroupElementName)

BEGIN_XML_DIRECT_NODES(CktTopicViewGroupProperty)
    XML_DIRECT_NODE(m_collapsed, ThoughtLoomApplicationNamespaceUri, CollapsedElementName)
    XML_DIRECT_NODE(m_visibility, ThoughtLoomApplicationNamespaceUri, VisibilityElementName)
    XML_DIRECT_NODE(m_dataContainerVisibility, ThoughtLoomApplicationNamespaceUri, DataContainerVisibilityElementName)
END_XML_DIRECT_NODES()

CktTopicViewGroupProperty::CktTopicViewGroupProperty() = default;

CktTopicViewGroupProperty::~CktTopicViewGroupProperty() = default;

CktCollapsedProperty* CktTopicViewGroupProperty::GetCollapsedProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_collapsed);
}

CktVisibilityProperty* CktTopicViewGroupProperty::GetVisibilityProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_visibility);
}

CktCollapsedProperty* CktTopicViewGroupProperty::GetDataContainerVisibilityProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_dataContainerVisibility);
}

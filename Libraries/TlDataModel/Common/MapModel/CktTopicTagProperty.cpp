#include "CktTopicTagProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicTagProperty, ThoughtLoomApplicationNamespaceUri, TopicTagTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicTagProperty)
    XML_DIRECT_NODE(m_topicBookmark, ThoughtLoomApplicationNamespaceUri, TopicTagAttributeName)
END_XML_DIRECT_NODES()

CktTopicTagProperty::CktTopicTagProperty() = default;

CktTopicTagProperty::~CktTopicTagProperty() = default;

void CktTopicTagProperty::OnAfterRead(CktXmlNodeReadingContext* context)
{
    if (m_topicBookmark.IsNull())
        m_topicBookmark.SetValue(false);
    CktDataModelValueProperty::OnAfterRead(context);
}

/*
 * Keeps one topic as the child element of a property: GetTopic builds it on first request,
 * attaching and detaching act on that same slot, and notices about ancestors are handed down to
 * the topic.
 */
#include "CktTopicProperty.h"

#include "CktAssert.h"
#include "CktDataModelHost.h"
#include "CktMapModelContext.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicProperty, ThoughtLoomApplicationNamespaceUri, OneTopicTypeName)

BEGIN_XML_DIRECT_NODES(CktTopicProperty)
    XML_DIRECT_NODE(m_topic, ThoughtLoomApplicationNamespaceUri, TopicElementName)
END_XML_DIRECT_NODES()

CktTopicProperty::CktTopicProperty() = default;

CktTopicProperty::~CktTopicProperty() = default;

CktTopic* CktTopicProperty::GetTopic()
{
    if (CktTopic* topic = m_topic.GetTypedElement())
        return topic;
    // Stored in m_topic below, so the next call returns this same topic from the test above.
    CktTopic* topic = CktTopic::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    m_topic.SetTypedElement(topic);
    TL_ASSERT(topic != nullptr);
    return topic;
}

void CktTopicProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_topic, object);
}

CktDataModelObject* CktTopicProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_topic);
}

// Reaching the topic through GetTopic means that a notice arriving while the slot is empty creates
// the topic first.
void CktTopicProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    static_cast<CktDataModelObjectInternal*>(GetTopic())->AncestorObjectModified(property);
}

void CktTopicProperty::AncestorObjectEntered()
{
    static_cast<CktDataModelObjectInternal*>(GetTopic())->AncestorObjectEntered();
}

void CktTopicProperty::AncestorObjectLeft()
{
    static_cast<CktDataModelObjectInternal*>(GetTopic())->AncestorObjectLeft();
}

void CktTopicProperty::OnBeforeReadElement(const CktXmlName&, bool& skip)
{
    CktDataModelHost* host = GetHost();
    // Written on both paths: without a host it is false, whatever the caller had set.
    skip = host != nullptr && host->IsReadingReducedDataModel();
}

/*
 * Holds at most one topic in m_topic and passes the owner's ancestor notifications on to it.
 * Adding, removing and attaching go through ReplaceDataModelObject on that one slot, while
 * detaching takes the topic out through TakeDataModelObject, so the caller gets it back.
 */
#include "CktSummaryTopicProperty.h"

#include "CktMapModelContext.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSummaryTopicProperty, ThoughtLoomApplicationNamespaceUri, SummaryTopicTypeName)

BEGIN_XML_DIRECT_NODES(CktSummaryTopicProperty)
    XML_DIRECT_NODE(m_topic, ThoughtLoomApplicationNamespaceUri, TopicElementName)
END_XML_DIRECT_NODES()

CktSummaryTopicProperty::CktSummaryTopicProperty() = default;

CktSummaryTopicProperty::~CktSummaryTopicProperty() = default;

CktTopic* CktSummaryTopicProperty::AddTopic(const CktId* id)
{
    CktTopic* topic = CktTopic::New(CktMapModelNewNodeContext(GetHost(), GetContext()));
    // The id is set before the topic goes into the holder, so the topic is never held under
    // another id first. With a null id this step is skipped.
    if (id != nullptr)
        static_cast<CktDataModelObjectInternal*>(topic)->InitializeObjectId(*id);
    ReplaceDataModelObject(m_topic, topic);
    return topic;
}

void CktSummaryTopicProperty::RemoveTopic()
{
    ReplaceDataModelObject(m_topic, nullptr);
}

void CktSummaryTopicProperty::AttachDataModelObject(CktDataModelObject* object)
{
    ReplaceDataModelObject(m_topic, object);
}

CktDataModelObject* CktSummaryTopicProperty::DetachDataModelObject()
{
    return TakeDataModelObject(m_topic);
}

void CktSummaryTopicProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    RelayAncestorObjectModified(property);
}

void CktSummaryTopicProperty::AncestorObjectEntered()
{
    RelayAncestorObjectEntered();
}

void CktSummaryTopicProperty::AncestorObjectLeft()
{
    RelayAncestorObjectLeft();
}

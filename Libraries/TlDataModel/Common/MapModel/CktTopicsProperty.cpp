/*
 * Guards a list of topics and passes notifications on to them. The four TryTo methods first put
 * the object through AsTopic and touch the list only when it is a topic, while the three ancestor
 * notifications share the walk in ForEachTopic. The collection is built over the same list, not
 * over a copy of its own.
 */
#include "CktTopicsProperty.h"

#include "CktDocumentChildren.h"
#include "CktTopic.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicsProperty, ThoughtLoomApplicationNamespaceUri, TopicsTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktTopicsProperty, ThoughtLoomApplicationNamespaceUri, TopicsElementName)

BEGIN_XML_DIRECT_NODES(CktTopicsProperty)
    XML_DIRECT_NODE(m_topics, ThoughtLoomApplicationNamespaceUri, TopicElementName)
END_XML_DIRECT_NODES()

CktTopicsProperty::CktTopicsProperty() : m_collection(m_topics) {}

// m_collection is declared after m_topics and so is destroyed first, while the list it was built
// over still exists.
CktTopicsProperty::~CktTopicsProperty() = default;

CktTopic* CktTopicsProperty::AsTopic(CktDataModelObject* object)
{
    // Null and objects of another class give the same answer, so callers need one test; the check
    // also makes the cast below valid.
    if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
        return nullptr;
    return static_cast<CktTopic*>(object);
}

bool CktTopicsProperty::TryToInsertBefore(uint32_t index, CktDataModelObject* object)
{
    CktTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    // A refused object has returned before this line, so an answer of false means the list is
    // unchanged.
    CktDocumentChildren::InsertBefore(m_topics, index, topic);
    return true;
}

bool CktTopicsProperty::TryToInsertAfter(uint32_t index, CktDataModelObject* object)
{
    CktTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    CktDocumentChildren::InsertAfter(m_topics, index, topic);
    return true;
}

bool CktTopicsProperty::TryToAddHead(CktDataModelObject* object)
{
    CktTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    m_topics.AddHeadTypedElement(topic);
    return true;
}

bool CktTopicsProperty::TryToAddTail(CktDataModelObject* object)
{
    CktTopic* topic = AsTopic(object);
    if (topic == nullptr)
        return false;
    m_topics.AddTailTypedElement(topic);
    return true;
}

// Topics are handed over as CktDataModelObjectInternal, the base through which the notifications
// are called.
template <class Operation>
void CktTopicsProperty::ForEachTopic(Operation operation)
{
    // GetNextTypedElement moves the position on before the operation runs. A null element is
    // skipped and does not end the walk.
    for (POSITION position = m_topics.GetHeadPosition(); position != nullptr;) {
        if (CktTopic* topic = m_topics.GetNextTypedElement(position))
            operation(static_cast<CktDataModelObjectInternal*>(topic));
    }
}

void CktTopicsProperty::AncestorObjectModified(CktDataModelValueProperty* property)
{
    ForEachTopic([property](CktDataModelObjectInternal* topic) { topic->AncestorObjectModified(property); });
}

void CktTopicsProperty::AncestorObjectEntered()
{
    ForEachTopic([](CktDataModelObjectInternal* topic) { topic->AncestorObjectEntered(); });
}

void CktTopicsProperty::AncestorObjectLeft()
{
    ForEachTopic([](CktDataModelObjectInternal* topic) { topic->AncestorObjectLeft(); });
}

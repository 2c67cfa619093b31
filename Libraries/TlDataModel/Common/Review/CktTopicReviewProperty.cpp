/*
 * Binds a topic's review mark, made up of flag, author e-mail and creation time, to XML attributes
 * and defines how changes to it are handled. CktReviewColors starts from this mark: the flag must
 * be true before the e-mail is used to find the reviewer.
 */
#include "CktTopicReviewProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlDateTimeAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicReviewProperty, ThoughtLoomApplicationNamespaceUri, TopicReviewTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktTopicReviewProperty, ThoughtLoomApplicationNamespaceUri, TopicReviewElementName)

BEGIN_XML_DIRECT_NODES(CktTopicReviewProperty)
    XML_DIRECT_NODE(m_isReviewTopic, ThoughtLoomApplicationNamespaceUri, IsReviewTopicAttributeName)
    XML_DIRECT_NODE(m_authorEmail, ThoughtLoomApplicationNamespaceUri, CommentAuthorEmailAttributeName)
    XML_DIRECT_NODE(m_dateTime, ThoughtLoomApplicationNamespaceUri, TopicReviewCreatedDateTimeAttributeName)
END_XML_DIRECT_NODES()

CktTopicReviewProperty::CktTopicReviewProperty() = default;

CktTopicReviewProperty::~CktTopicReviewProperty() = default;

// Unlike the reviewer's formatting and the review status, the mark takes part in undo.
bool CktTopicReviewProperty::IsEmittingChangeRollbackDeltas()
{
    return true;
}

bool CktTopicReviewProperty::IsModifyingDocument()
{
    return true;
}

// Flag and e-mail both decide the topic's default colours, so cached ones cannot outlive a change.
bool CktTopicReviewProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}

/*
 * Ties the review status of a map to its XML form, with one attribute for the running flag and one
 * for the last reviewer's e-mail, and states how the data model treats a change to either.
 */
#include "CktReviewStatusProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktReviewStatusProperty, ThoughtLoomApplicationNamespaceUri, ReviewStatusTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewStatusProperty, ThoughtLoomApplicationNamespaceUri, ReviewStatusElementName)

BEGIN_XML_DIRECT_NODES(CktReviewStatusProperty)
    XML_DIRECT_NODE(m_isReviewing, ThoughtLoomApplicationNamespaceUri, IsReviewingAttributeName)
    XML_DIRECT_NODE(m_lastReviewerEmail, ThoughtLoomApplicationNamespaceUri, LastReviewerEmailAttributeName)
END_XML_DIRECT_NODES()

CktReviewStatusProperty::CktReviewStatusProperty() = default;

CktReviewStatusProperty::~CktReviewStatusProperty() = default;

// Starting or ending a review is therefore no step that undo takes back.
bool CktReviewStatusProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Without this a changed status would not count as an edit of the document.
bool CktReviewStatusProperty::IsModifyingDocument()
{
    return true;
}

bool CktReviewStatusProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}

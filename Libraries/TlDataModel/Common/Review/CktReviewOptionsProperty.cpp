/*
 * Binds the track-changes option of a review to its XML type, element and attribute, and tells the
 * data model what a change to it sets off.
 */
#include "CktReviewOptionsProperty.h"

#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktReviewOptionsProperty, ThoughtLoomApplicationNamespaceUri, ReviewOptionsTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewOptionsProperty, ThoughtLoomApplicationNamespaceUri, ReviewOptionsElementName)

BEGIN_XML_DIRECT_NODES(CktReviewOptionsProperty)
    XML_DIRECT_NODE(m_trackChanges, ThoughtLoomApplicationNamespaceUri, TrackChangesAttributeName)
END_XML_DIRECT_NODES()

CktReviewOptionsProperty::CktReviewOptionsProperty() = default;

CktReviewOptionsProperty::~CktReviewOptionsProperty() = default;

bool CktReviewOptionsProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

// Unlike the review status, whose changes do mark the document edited.
bool CktReviewOptionsProperty::IsModifyingDocument()
{
    return false;
}

// The one effect a change here has among the three: cached defaults are dropped.
bool CktReviewOptionsProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}

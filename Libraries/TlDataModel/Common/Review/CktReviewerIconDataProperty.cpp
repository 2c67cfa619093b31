/*
 * Gives the image data class its own XML type and element name for a reviewer's picture, and sets
 * its change behaviour.
 */
#include "CktReviewerIconDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

// There is no node table here: the class adds no fields of its own to CktImageDataProperty.
IMPLEMENT_XML_COMPLEX_CLASS(CktReviewerIconDataProperty, ThoughtLoomApplicationNamespaceUri, ReviewerIconDataTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewerIconDataProperty, ThoughtLoomApplicationNamespaceUri, ReviewerIconDataElementName)

CktReviewerIconDataProperty::CktReviewerIconDataProperty() = default;

CktReviewerIconDataProperty::~CktReviewerIconDataProperty() = default;

bool CktReviewerIconDataProperty::IsEmittingChangeRollbackDeltas()
{
    return false;
}

bool CktReviewerIconDataProperty::IsModifyingDocument()
{
    return true;
}

bool CktReviewerIconDataProperty::IsInvalidatingAllDefaultsCaches()
{
    return true;
}

#include "CktReviewGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktReviewGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktReviewGroupProperty, ThoughtLoomApplicationNamespaceUri, ReviewGroupElementName)

CktReviewGroupProperty::CktReviewGroupProperty() = default;

CktReviewGroupProperty::~CktReviewGroupProperty() = default;

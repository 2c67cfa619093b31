#include "CktTopicReviewProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTopicReviewProperty, ThoughtLoomApplicationNamespaceUri, TopicReviewTypeName)

CktTopicReviewProperty::CktTopicReviewProperty() = default;

CktTopicReviewProperty::~CktTopicReviewProperty() = default;

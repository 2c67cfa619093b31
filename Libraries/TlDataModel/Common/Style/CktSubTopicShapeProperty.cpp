#include "CktSubTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSubTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, SubTopicShapeTypeName)

CktSubTopicShapeProperty::CktSubTopicShapeProperty() = default;

CktSubTopicShapeProperty::~CktSubTopicShapeProperty() = default;

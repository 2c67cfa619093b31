#include "CktLabelFloatingTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLabelFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, LabelFloatingTopicShapeTypeName)

CktLabelFloatingTopicShapeProperty::CktLabelFloatingTopicShapeProperty() = default;

CktLabelFloatingTopicShapeProperty::~CktLabelFloatingTopicShapeProperty() = default;

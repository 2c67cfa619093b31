#include "CktCalloutFloatingTopicShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCalloutFloatingTopicShapeProperty, ThoughtLoomApplicationNamespaceUri, CalloutFloatingTopicShapeTypeName)

CktCalloutFloatingTopicShapeProperty::CktCalloutFloatingTopicShapeProperty() = default;

CktCalloutFloatingTopicShapeProperty::~CktCalloutFloatingTopicShapeProperty() = default;

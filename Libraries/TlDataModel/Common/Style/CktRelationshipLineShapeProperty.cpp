#include "CktRelationshipLineShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipLineShapeProperty, ThoughtLoomApplicationNamespaceUri, RelationshipLineShapeTypeName)

CktRelationshipLineShapeProperty::CktRelationshipLineShapeProperty() = default;

CktRelationshipLineShapeProperty::~CktRelationshipLineShapeProperty() = default;

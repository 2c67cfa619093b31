#include "CktBoundaryShapeProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundaryShapeProperty, ThoughtLoomApplicationNamespaceUri, BoundaryShapeTypeName)

CktBoundaryShapeProperty::CktBoundaryShapeProperty() = default;

CktBoundaryShapeProperty::~CktBoundaryShapeProperty() = default;

/*
 * Registers the boundary's view group type together with its schema type name and element name; it
 * lists no direct nodes and adds no logic here.
 */
#include "CktBoundaryViewGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBoundaryViewGroupProperty, ThoughtLoomApplicationNamespaceUri, BoundaryViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktBoundaryViewGroupProperty, ThoughtLoomApplicationNamespaceUri, BoundaryViewGroupElementName)

CktBoundaryViewGroupProperty::CktBoundaryViewGroupProperty() = default;

CktBoundaryViewGroupProperty::~CktBoundaryViewGroupProperty() = default;

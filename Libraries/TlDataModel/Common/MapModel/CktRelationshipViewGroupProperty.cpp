/*
 * Ties the relationship view group class to its complex type name and element name in the
 * application namespace; it lists no direct nodes here and builds on CktViewGroupProperty.
 */
#include "CktRelationshipViewGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktRelationshipViewGroupProperty, ThoughtLoomApplicationNamespaceUri, RelationshipViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktRelationshipViewGroupProperty, ThoughtLoomApplicationNamespaceUri, RelationshipViewGroupElementName)

CktRelationshipViewGroupProperty::CktRelationshipViewGroupProperty() = default;

CktRelationshipViewGroupProperty::~CktRelationshipViewGroupProperty() = default;

/*
 * Registers the image's view group under its schema type name and its element name; it adds no
 * nodes or behaviour to its base class.
 */
#include "CktImageViewGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImageViewGroupProperty, ThoughtLoomApplicationNamespaceUri, ImageViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktImageViewGroupProperty, ThoughtLoomApplicationNamespaceUri, ImageViewGroupElementName)

CktImageViewGroupProperty::CktImageViewGroupProperty() = default;

CktImageViewGroupProperty::~CktImageViewGroupProperty() = default;

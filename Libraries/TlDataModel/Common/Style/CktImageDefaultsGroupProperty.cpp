/*
 * Registers the images' defaults group under its own XML type and element name; all its behaviour,
 * including being mandatory, comes from CktDefaultsGroupProperty.
 */
#include "CktImageDefaultsGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktImageDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, ImageDefaultsGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktImageDefaultsGroupProperty, ThoughtLoomApplicationNamespaceUri, ImageDefaultsGroupElementName)

CktImageDefaultsGroupProperty::CktImageDefaultsGroupProperty() = default;

CktImageDefaultsGroupProperty::~CktImageDefaultsGroupProperty() = default;

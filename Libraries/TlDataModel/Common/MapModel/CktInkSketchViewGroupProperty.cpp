/*
 * Registers the ink sketch's view group under the element name by which CktInkSketch keeps its
 * groups; all behaviour comes from the base class.
 */
#include "CktInkSketchViewGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkSketchViewGroupProperty, ThoughtLoomApplicationNamespaceUri, InkSketchViewGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktInkSketchViewGroupProperty, ThoughtLoomApplicationNamespaceUri, InkSketchViewGroupElementName)

CktInkSketchViewGroupProperty::CktInkSketchViewGroupProperty() = default;

CktInkSketchViewGroupProperty::~CktInkSketchViewGroupProperty() = default;

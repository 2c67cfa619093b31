/*
 * Registers the XML type of the picture element; content and behaviour come from the image data
 * base class, with no nodes added here.
 */
#include "CktCustomBusinessDataImageProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCustomBusinessDataImageProperty, ThoughtLoomApplicationNamespaceUri,
                            CustomBusinessDataImageTypeName)

CktCustomBusinessDataImageProperty::CktCustomBusinessDataImageProperty() = default;

CktCustomBusinessDataImageProperty::~CktCustomBusinessDataImageProperty() = default;

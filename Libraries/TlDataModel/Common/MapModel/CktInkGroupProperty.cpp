#include "CktInkGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktInkGroupProperty, ThoughtLoomApplicationNamespaceUri, InkGroupTypeName)

CktInkGroupProperty::CktInkGroupProperty() = default;

CktInkGroupProperty::~CktInkGroupProperty() = default;

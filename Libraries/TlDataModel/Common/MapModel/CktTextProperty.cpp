#include "CktTextProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextProperty, ThoughtLoomApplicationNamespaceUri, TextTypeName)

CktTextProperty::CktTextProperty() = default;

CktTextProperty::~CktTextProperty() = default;

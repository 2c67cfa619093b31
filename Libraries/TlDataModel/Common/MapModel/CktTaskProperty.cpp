#include "CktTaskProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskProperty, ThoughtLoomApplicationNamespaceUri, TaskTypeName)

CktTaskProperty::CktTaskProperty() = default;

CktTaskProperty::~CktTaskProperty() = default;

#include "CktColorProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktColorProperty, ThoughtLoomApplicationNamespaceUri, ColorTypeName)

CktColorProperty::CktColorProperty() = default;

CktColorProperty::~CktColorProperty() = default;

#include "CktIconsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconsProperty, ThoughtLoomApplicationNamespaceUri, IconsTypeName)

CktIconsProperty::CktIconsProperty() = default;

CktIconsProperty::~CktIconsProperty() = default;

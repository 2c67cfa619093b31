#include "CktIconsGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconsGroupProperty, ThoughtLoomApplicationNamespaceUri, IconsGroupTypeName)

CktIconsGroupProperty::CktIconsGroupProperty() = default;

CktIconsGroupProperty::~CktIconsGroupProperty() = default;

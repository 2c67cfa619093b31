#include "CktBusinessDataGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktBusinessDataGroupProperty, ThoughtLoomApplicationNamespaceUri, BusinessDataGroupTypeName)

CktBusinessDataGroupProperty::CktBusinessDataGroupProperty() = default;

CktBusinessDataGroupProperty::~CktBusinessDataGroupProperty() = default;

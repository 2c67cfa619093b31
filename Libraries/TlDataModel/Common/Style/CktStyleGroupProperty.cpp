#include "CktStyleGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktStyleGroupProperty, ThoughtLoomApplicationNamespaceUri, StyleGroupTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktStyleGroupProperty, ThoughtLoomApplicationNamespaceUri, StyleGroupElementName)

CktStyleGroupProperty::CktStyleGroupProperty() = default;

CktStyleGroupProperty::~CktStyleGroupProperty() = default;

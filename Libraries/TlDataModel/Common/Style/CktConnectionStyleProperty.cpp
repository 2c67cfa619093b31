#include "CktConnectionStyleProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktConnectionStyleProperty, ThoughtLoomApplicationNamespaceUri, ConnectionStyleTypeName)

CktConnectionStyleProperty::CktConnectionStyleProperty() = default;

CktConnectionStyleProperty::~CktConnectionStyleProperty() = default;

#include "CktLineStyleProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktLineStyleProperty, ThoughtLoomApplicationNamespaceUri, LineStyleTypeName)

CktLineStyleProperty::CktLineStyleProperty() = default;

CktLineStyleProperty::~CktLineStyleProperty() = default;

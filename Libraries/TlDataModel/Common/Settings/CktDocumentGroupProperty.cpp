#include "CktDocumentGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktDocumentGroupProperty, ThoughtLoomApplicationNamespaceUri, DocumentGroupTypeName)
IMPLEMENT_XML_ELEMENT_NAME(CktDocumentGroupProperty, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)

CktDocumentGroupProperty::CktDocumentGroupProperty() = default;

CktDocumentGroupProperty::~CktDocumentGroupProperty() = default;

#include "CktHyperlinkProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktHyperlinkProperty, ThoughtLoomApplicationNamespaceUri, HyperlinkTypeName)

CktHyperlinkProperty::CktHyperlinkProperty() = default;

CktHyperlinkProperty::~CktHyperlinkProperty() = default;

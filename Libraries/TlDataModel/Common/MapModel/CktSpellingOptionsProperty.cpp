#include "CktSpellingOptionsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktSpellingOptionsProperty, ThoughtLoomApplicationNamespaceUri, SpellingOptionsTypeName)

CktSpellingOptionsProperty::CktSpellingOptionsProperty() = default;

CktSpellingOptionsProperty::~CktSpellingOptionsProperty() = default;

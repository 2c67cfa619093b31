#include "CktTextLabelsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelsProperty, ThoughtLoomApplicationNamespaceUri, TextLabelsTypeName)

CktTextLabelsProperty::CktTextLabelsProperty() = default;

CktTextLabelsProperty::~CktTextLabelsProperty() = default;

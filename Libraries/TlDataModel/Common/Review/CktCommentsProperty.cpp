#include "CktCommentsProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCommentsProperty, ThoughtLoomApplicationNamespaceUri, CommentsTypeName)

CktCommentsProperty::CktCommentsProperty() = default;

CktCommentsProperty::~CktCommentsProperty() = default;

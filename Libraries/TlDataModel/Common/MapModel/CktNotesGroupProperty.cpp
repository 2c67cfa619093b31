#include "CktNotesGroupProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesGroupProperty, ThoughtLoomApplicationNamespaceUri, NotesGroupTypeName)

CktNotesGroupProperty::CktNotesGroupProperty() = default;

CktNotesGroupProperty::~CktNotesGroupProperty() = default;

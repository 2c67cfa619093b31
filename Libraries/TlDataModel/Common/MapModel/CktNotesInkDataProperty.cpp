/*
 * Registers the notes ink type under its own XML type name; its ink behaviour is inherited from
 * CktInkDataProperty.
 */
#include "CktNotesInkDataProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNotesInkDataProperty, ThoughtLoomApplicationNamespaceUri, NotesInkDataTypeName)

CktNotesInkDataProperty::CktNotesInkDataProperty() = default;

CktNotesInkDataProperty::~CktNotesInkDataProperty() = default;

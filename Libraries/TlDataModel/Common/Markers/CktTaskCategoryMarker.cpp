/*
 * Registers the task-category marker under its own schema type name, with no XML nodes beyond
 * those of CktMarker.
 */
#include "CktTaskCategoryMarker.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskCategoryMarker, ThoughtLoomApplicationNamespaceUri, TaskCategoryMarkerTypeName)

CktTaskCategoryMarker::CktTaskCategoryMarker() = default;

CktTaskCategoryMarker::~CktTaskCategoryMarker() = default;

/*
 * Registers the XML type of the task-resource marker, which maps no child nodes beyond those of
 * CktMarker.
 */
#include "CktTaskResourceMarker.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskResourceMarker, ThoughtLoomApplicationNamespaceUri, TaskResourceMarkerTypeName)

CktTaskResourceMarker::CktTaskResourceMarker() = default;

CktTaskResourceMarker::~CktTaskResourceMarker() = default;

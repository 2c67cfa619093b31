/*
 * Registers the abstract marker type; concrete icon markers supply the picture through
 * GetImageObject.
 */
#include "CktIconMarker.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_ABSTRACT_COMPLEX_CLASS(CktIconMarker, ThoughtLoomApplicationNamespaceUri, IconMarkerTypeName)

CktIconMarker::CktIconMarker() = default;

CktIconMarker::~CktIconMarker() = default;

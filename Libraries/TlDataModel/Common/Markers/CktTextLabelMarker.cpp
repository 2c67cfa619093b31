/*
 * Registers the XML type of the text-label marker, which adds no mapped nodes to CktMarker.
 */
#include "CktTextLabelMarker.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelMarker, ThoughtLoomApplicationNamespaceUri, TextLabelMarkerTypeName)

CktTextLabelMarker::CktTextLabelMarker() = default;

CktTextLabelMarker::~CktTextLabelMarker() = default;

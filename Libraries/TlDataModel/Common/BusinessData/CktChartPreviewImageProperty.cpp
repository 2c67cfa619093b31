/*
 * Registers the chart picture as an XML type of its own; its behaviour comes from the image data
 * base class.
 */
#include "CktChartPreviewImageProperty.h"

#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktChartPreviewImageProperty, ThoughtLoomApplicationNamespaceUri,
                            ChartPreviewImageTypeName)

CktChartPreviewImageProperty::CktChartPreviewImageProperty() = default;

CktChartPreviewImageProperty::~CktChartPreviewImageProperty() = default;

/*
 * Binds the inherited m_items to the TextLabelMarker element name, so that the markers of a
 * text-label set are matched to their child elements.
 */
#include "CktTextLabelMarkersProperty.h"

#include "CktTextLabelMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelMarkersProperty, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabelMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TextLabelMarkerElementName)
END_XML_DIRECT_NODES()

CktTextLabelMarkersProperty::CktTextLabelMarkersProperty() = default;

CktTextLabelMarkersProperty::~CktTextLabelMarkersProperty() = default;

/*
 * Binds the inherited m_items to the TextLabelMarkersSet element name, so that each child element
 * of the list is a whole set with its own markers.
 */
#include "CktTextLabelMarkersSetsProperty.h"

#include "CktTextLabelMarkersSet.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelMarkersSetsProperty, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersSetsTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabelMarkersSetsProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersSetElementName)
END_XML_DIRECT_NODES()

CktTextLabelMarkersSetsProperty::CktTextLabelMarkersSetsProperty() = default;

CktTextLabelMarkersSetsProperty::~CktTextLabelMarkersSetsProperty() = default;

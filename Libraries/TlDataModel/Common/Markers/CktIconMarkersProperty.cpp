/*
 * Binds the inherited m_items to the abstract icon marker element, so that one list can hold stock
 * and custom markers side by side.
 */
#include "CktIconMarkersProperty.h"

#include "CktIconMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconMarkersProperty, ThoughtLoomApplicationNamespaceUri, IconMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktIconMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, IconMarkerElementName)
END_XML_DIRECT_NODES()

CktIconMarkersProperty::CktIconMarkersProperty() = default;

CktIconMarkersProperty::~CktIconMarkersProperty() = default;

/*
 * Binds the inherited m_items to the fill-colour marker element, which is what ties the generic
 * marker list to this one kind of child.
 */
#include "CktFillColorMarkersProperty.h"

#include "CktFillColorMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFillColorMarkersProperty, ThoughtLoomApplicationNamespaceUri, FillColorMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktFillColorMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, FillColorMarkerElementName)
END_XML_DIRECT_NODES()

CktFillColorMarkersProperty::CktFillColorMarkersProperty() = default;

CktFillColorMarkersProperty::~CktFillColorMarkersProperty() = default;

/*
 * Binds the inherited m_items to the TextColorMarker element name, which gives the list of
 * text-colour markers its XML form in the application namespace.
 */
#include "CktTextColorMarkersProperty.h"

#include "CktTextColorMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextColorMarkersProperty, ThoughtLoomApplicationNamespaceUri, TextColorMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTextColorMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TextColorMarkerElementName)
END_XML_DIRECT_NODES()

CktTextColorMarkersProperty::CktTextColorMarkersProperty() = default;

CktTextColorMarkersProperty::~CktTextColorMarkersProperty() = default;

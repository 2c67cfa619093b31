/*
 * Registers the list as an XML type and ties the inherited m_items to the element name of one set;
 * insertion and traversal come from CktMarkerListProperty.
 */
#include "CktIconMarkersSetsProperty.h"

#include "CktIconMarkersSet.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconMarkersSetsProperty, ThoughtLoomApplicationNamespaceUri, IconMarkersSetsTypeName)

BEGIN_XML_DIRECT_NODES(CktIconMarkersSetsProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, IconMarkersSetElementName)
END_XML_DIRECT_NODES()

CktIconMarkersSetsProperty::CktIconMarkersSetsProperty() = default;

CktIconMarkersSetsProperty::~CktIconMarkersSetsProperty() = default;

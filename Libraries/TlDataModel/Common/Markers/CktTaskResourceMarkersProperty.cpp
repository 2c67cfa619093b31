/*
 * Binds the inherited m_items to the TaskResourceMarker element name, so that the list of
 * task-resource markers is matched to its child elements in the application namespace.
 */
#include "CktTaskResourceMarkersProperty.h"

#include "CktTaskResourceMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskResourceMarkersProperty, ThoughtLoomApplicationNamespaceUri, TaskResourceMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskResourceMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TaskResourceMarkerElementName)
END_XML_DIRECT_NODES()

CktTaskResourceMarkersProperty::CktTaskResourceMarkersProperty() = default;

CktTaskResourceMarkersProperty::~CktTaskResourceMarkersProperty() = default;

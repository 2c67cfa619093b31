/*
 * Registers the list of task-category markers and binds the inherited m_items to the element name
 * of one marker, so the entries are direct children of the list element, with no wrapper between.
 */
#include "CktTaskCategoryMarkersProperty.h"

#include "CktTaskCategoryMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskCategoryMarkersProperty, ThoughtLoomApplicationNamespaceUri, TaskCategoryMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskCategoryMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TaskCategoryMarkerElementName)
END_XML_DIRECT_NODES()

CktTaskCategoryMarkersProperty::CktTaskCategoryMarkersProperty() = default;

CktTaskCategoryMarkersProperty::~CktTaskCategoryMarkersProperty() = default;

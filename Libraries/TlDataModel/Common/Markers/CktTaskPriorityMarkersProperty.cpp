/*
 * Binds the inherited m_items to the TaskPriorityMarker element name in the application namespace,
 * which is how the list of task-priority markers gets its XML form.
 */
#include "CktTaskPriorityMarkersProperty.h"

#include "CktTaskPriorityMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPriorityMarkersProperty, ThoughtLoomApplicationNamespaceUri, TaskPriorityMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPriorityMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TaskPriorityMarkerElementName)
END_XML_DIRECT_NODES()

CktTaskPriorityMarkersProperty::CktTaskPriorityMarkersProperty() = default;

CktTaskPriorityMarkersProperty::~CktTaskPriorityMarkersProperty() = default;

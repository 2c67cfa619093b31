/*
 * Registers the list of task-percentage markers and binds the inherited m_items to the element
 * name of one marker, so the table here must match the entry type that the header gives the
 * template.
 */
#include "CktTaskPercentageMarkersProperty.h"

#include "CktTaskPercentageMarker.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPercentageMarkersProperty, ThoughtLoomApplicationNamespaceUri, TaskPercentageMarkersTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPercentageMarkersProperty)
    XML_DIRECT_NODE(m_items, ThoughtLoomApplicationNamespaceUri, TaskPercentageMarkerElementName)
END_XML_DIRECT_NODES()

CktTaskPercentageMarkersProperty::CktTaskPercentageMarkersProperty() = default;

CktTaskPercentageMarkersProperty::~CktTaskPercentageMarkersProperty() = default;

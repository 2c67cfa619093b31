/*
 * Binds the priority child of the marker to its XML element and gives access to it. The marker
 * holds no priority of its own; callers go through the child.
 */
#include "CktTaskPriorityMarker.h"

#include "CktDocumentChildren.h"
#include "CktTaskPriorityProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPriorityMarker, ThoughtLoomApplicationNamespaceUri, TaskPriorityMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPriorityMarker)
    XML_DIRECT_NODE(m_taskPriority, ThoughtLoomApplicationNamespaceUri, TaskPriorityElementName)
END_XML_DIRECT_NODES()

CktTaskPriorityMarker::CktTaskPriorityMarker() = default;

CktTaskPriorityMarker::~CktTaskPriorityMarker() = default;

CktTaskPriorityProperty* CktTaskPriorityMarker::GetTaskPriorityProperty()
{
    // Reached through GetOrMake, as the percentage child is, so a read can also be the call that
    // makes the child.
    return CktDocumentChildren::GetOrMake(this, m_taskPriority);
}

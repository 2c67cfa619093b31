/*
 * Binds the percentage child of the marker to its XML element and gives access to it. The number
 * itself is held one level down, in CktTaskPercentageProperty.
 */
#include "CktTaskPercentageMarker.h"

#include "CktDocumentChildren.h"
#include "CktTaskPercentageProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTaskPercentageMarker, ThoughtLoomApplicationNamespaceUri, TaskPercentageMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktTaskPercentageMarker)
    XML_DIRECT_NODE(m_taskPercentage, ThoughtLoomApplicationNamespaceUri, TaskPercentageElementName)
END_XML_DIRECT_NODES()

CktTaskPercentageMarker::CktTaskPercentageMarker() = default;

CktTaskPercentageMarker::~CktTaskPercentageMarker() = default;

CktTaskPercentageProperty* CktTaskPercentageMarker::GetTaskPercentageProperty()
{
    // Passes the marker along with the member, because a child made here needs its owner; callers
    // share the one child held in m_taskPercentage.
    return CktDocumentChildren::GetOrMake(this, m_taskPercentage);
}

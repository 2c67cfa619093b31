/*
 * Registers the marker type and gives access to its colour child. The colour itself is not a
 * member of the marker but lies one level down, in the child property.
 */
#include "CktFillColorMarker.h"

#include "CktDocumentChildren.h"
#include "CktFillColorProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFillColorMarker, ThoughtLoomApplicationNamespaceUri, FillColorMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktFillColorMarker)
    XML_DIRECT_NODE(m_fillColor, ThoughtLoomApplicationNamespaceUri, FillColorElementName)
END_XML_DIRECT_NODES()

CktFillColorMarker::CktFillColorMarker() = default;

CktFillColorMarker::~CktFillColorMarker() = default;

CktFillColorProperty* CktFillColorMarker::GetFillColorProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_fillColor);
}

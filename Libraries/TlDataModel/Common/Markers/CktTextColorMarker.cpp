/*
 * Registers the text-colour marker and maps its TextColor child, which callers reach through a
 * single accessor.
 */
#include "CktTextColorMarker.h"

#include "CktDocumentChildren.h"
#include "CktTextColorProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextColorMarker, ThoughtLoomApplicationNamespaceUri, TextColorMarkerTypeName)

BEGIN_XML_DIRECT_NODES(CktTextColorMarker)
    XML_DIRECT_NODE(m_textColor, ThoughtLoomApplicationNamespaceUri, TextColorElementName)
END_XML_DIRECT_NODES()

CktTextColorMarker::CktTextColorMarker() = default;

CktTextColorMarker::~CktTextColorMarker() = default;

CktTextColorProperty* CktTextColorMarker::GetTextColorProperty()
{
    // GetOrMake supplies the child when the marker has none, so even a call meant only to read can
    // add an element.
    return CktDocumentChildren::GetOrMake(this, m_textColor);
}

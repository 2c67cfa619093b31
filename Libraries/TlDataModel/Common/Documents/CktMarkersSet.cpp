#include "CktMarkersSet.h"

#include "CktDocumentChildren.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlSchemaGlobalElementMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktMarkersSet, ThoughtLoomApplicationNamespaceUri, MarkersSetTypeName)
IMPLEMENT_XML_GLOBAL_ELEMENT(CktMarkersSet, ThoughtLoomApplicationNamespaceUri, MarkersSetElementName)

BEGIN_XML_DIRECT_NODES(CktMarkersSet)
    XML_DIRECT_NODE(m_markersSetGroup, ThoughtLoomApplicationNamespaceUri, MarkersSetGroupElementName)
    XML_DIRECT_NODE(m_documentGroup, ThoughtLoomApplicationNamespaceUri, DocumentGroupElementName)
END_XML_DIRECT_NODES()

CktMarkersSet::CktMarkersSet() = default;

CktMarkersSet::~CktMarkersSet() = default;

CktMarkersSetGroupProperty* CktMarkersSet::DetachMarkersSetGroupProperty()
{
    CktMarkersSetGroupProperty* held = m_markersSetGroup.GetTypedElement();
    m_markersSetGroup.SetTypedElement(CktMarkersSetGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext())));
    return held;
}

CktDocumentGroupProperty* CktMarkersSet::DetachDocumentGroupProperty()
{
    return CktDocumentChildren::Detach(this, m_documentGroup);
}

bool CktMarkersSet::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktMarkersSet::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktMarkersSet::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktMarkersSet::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}

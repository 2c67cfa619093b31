/*
 * Keeps a marker legend and document settings as a document of their own, filled by cloning from a
 * map or from a single legend. The two children are handled differently on detaching: the settings
 * are simply taken out, while a detached legend is replaced at once by a new one. Identity changes
 * run through the document object first and then through the legend, when there is one.
 */
#include "CktMarkersSet.h"

#include "CktDocumentChildren.h"
#include "CktMap.h"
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

CktMarkersSet* CktMarkersSet::New(CktXmlContext* context, CktMap* map)
{
    CktMarkersSet* markersSet = New(context);
    // Both getters make a child the map lacks, so there is something to clone in either case. The
    // clones are needed because the setters take ownership, and the map keeps its own.
    markersSet->SetMarkersSetGroupProperty(static_cast<CktMarkersSetGroupProperty*>(map->GetMarkersSetGroupProperty()->Clone()));
    markersSet->SetDocumentGroupProperty(static_cast<CktDocumentGroupProperty*>(map->GetDocumentGroupProperty()->Clone()));
    return markersSet;
}

CktMarkersSet* CktMarkersSet::New(CktXmlContext* context, CktMarkersSetGroupProperty* legend)
{
    CktMarkersSet* markersSet = New(context);
    // Cloned so that the caller's legend stays with its owner; no settings are set here, and
    // GetDocumentGroupProperty makes them later if asked.
    markersSet->SetMarkersSetGroupProperty(static_cast<CktMarkersSetGroupProperty*>(legend->Clone()));
    return markersSet;
}

void CktMarkersSet::SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* legend)
{
    CktDocumentChildren::Replace(m_markersSetGroup, legend);
}

CktMarkersSetGroupProperty* CktMarkersSet::DetachMarkersSetGroupProperty()
{
    // The old pointer must be read before the next line overwrites the place, or the caller would
    // have nothing to take over.
    CktMarkersSetGroupProperty* held = m_markersSetGroup.GetTypedElement();
    // The replacement is made on the context picked from the host and this object's own context,
    // so it belongs with the document it enters.
    m_markersSetGroup.SetTypedElement(CktMarkersSetGroupProperty::New(CktMapModelNewNodeContext(GetHost(), GetContext())));
    return held;
}

CktDocumentGroupProperty* CktMarkersSet::GetDocumentGroupProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_documentGroup);
}

void CktMarkersSet::SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup)
{
    CktDocumentChildren::Replace(m_documentGroup, documentGroup);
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

void CktMarkersSet::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    // The legend can be null, since the setter accepts null, so it is tested before the call is
    // passed on.
    if (CktMarkersSetGroupProperty* legend = m_markersSetGroup.GetTypedElement())
        legend->RenewObjectId(keepFreeId);
}

void CktMarkersSet::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    // The legend gets the same map as the document object, so the old and new ids of both are
    // gathered in one place.
    if (CktMarkersSetGroupProperty* legend = m_markersSetGroup.GetTypedElement())
        legend->RenewObjectId(oldToNew, keepBitsets);
}

void CktMarkersSet::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    // Both calls read the same restore map and report into the same result.
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktMarkersSetGroupProperty* legend = m_markersSetGroup.GetTypedElement())
        legend->RestoreObjectId(restore, result);
}

/*
 * Implements a text-label set on top of three mapped children: its name, its markers and its
 * options. The accessors go through GetOrMake and so may create a child, while the object-id
 * methods look at the stored element directly and create nothing. New markers are added through
 * one path, AddTextLabelMarkerBefore.
 */
#include "CktTextLabelMarkersSet.h"

#include "CktDocumentChildren.h"
#include "CktMarkerAdding.h"
#include "CktNameProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersProperty.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktTextLabelMarkersSet, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersSetTypeName)

BEGIN_XML_DIRECT_NODES(CktTextLabelMarkersSet)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameElementName)
    XML_DIRECT_NODE(m_textLabelMarkers, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersElementName)
    XML_DIRECT_NODE(m_options, ThoughtLoomApplicationNamespaceUri, TextLabelMarkersSetOptionsElementName)
END_XML_DIRECT_NODES()

CktTextLabelMarkersSet::CktTextLabelMarkersSet() = default;

CktTextLabelMarkersSet::~CktTextLabelMarkersSet() = default;

CktNameProperty* CktTextLabelMarkersSet::GetNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_name);
}

CktTextLabelMarkersProperty* CktTextLabelMarkersSet::GetTextLabelMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_textLabelMarkers);
}

CktTextLabelMarkersSetOptionsProperty* CktTextLabelMarkersSet::GetTextLabelMarkersSetOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_options);
}

CktTextLabelMarkerCollection* CktTextLabelMarkersSet::GetTextLabelMarkers()
{
    // The collection belongs to the markers child, so asking for it creates that child when it is
    // absent.
    return GetTextLabelMarkersProperty()->GetCollection();
}

CktTextLabelMarker* CktTextLabelMarkersSet::AddTextLabelMarker(const CString& name)
{
    return AddTextLabelMarkerBefore(name, nullptr);
}

CktTextLabelMarker* CktTextLabelMarkersSet::AddTextLabelMarkerBefore(const CString& name, CktTextLabelMarker* before)
{
    // GetTextLabelMarkers runs first as an argument, so the list exists before the marker is
    // added, even for a set that had none.
    return CktMarkerAdding::Add<CktTextLabelMarker>(this, GetTextLabelMarkers(), name, before);
}

bool CktTextLabelMarkersSet::IsSelectable()
{
    return false;
}

// A set has no view-group properties. This null, the false of HasViewGroupProperty and the array
// size of 0 state the same fact and must change together.
CktDataModelProperty* CktTextLabelMarkersSet::GetViewGroupProperty(uint32_t, bool)
{
    return nullptr;
}

bool CktTextLabelMarkersSet::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktTextLabelMarkersSet::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}

void CktTextLabelMarkersSet::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    // Uses the stored element instead of GetTextLabelMarkersProperty, which would add an empty
    // markers child just to renew ids.
    if (CktTextLabelMarkersProperty* markers = m_textLabelMarkers.GetTypedElement())
        markers->RenewObjectId(keepFreeId);
}

void CktTextLabelMarkersSet::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    // The same map goes to the set and then to its markers, so the id changes of both end up in
    // one place.
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    if (CktTextLabelMarkersProperty* markers = m_textLabelMarkers.GetTypedElement())
        markers->RenewObjectId(oldToNew, keepBitsets);
}

void CktTextLabelMarkersSet::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    // Both steps read the one restore map and share result; the markers are skipped when the child
    // does not exist.
    CktDataModelObject::RestoreObjectId(restore, result);
    if (CktTextLabelMarkersProperty* markers = m_textLabelMarkers.GetTypedElement())
        markers->RestoreObjectId(restore, result);
}

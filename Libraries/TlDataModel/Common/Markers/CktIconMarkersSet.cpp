/*
 * Builds and renumbers a named group of icon markers. Each add method ends in its Before form,
 * which has CktMarkerAdding create and place the marker and then fills in the icon. The getters
 * make a missing child, whereas the identity methods look at the marker list without making one.
 * The set offers no view group properties and cannot be selected.
 */
#include "CktIconMarkersSet.h"

#include "CktCustomIconImageDataProperty.h"
#include "CktCustomIconMarker.h"
#include "CktCustomIconProperty.h"
#include "CktDocumentChildren.h"
#include "CktIconMarkersProperty.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktMarkerAdding.h"
#include "CktNameProperty.h"
#include "CktStockIconMarker.h"
#include "CktStockIconProperty.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIconMarkersSet, ThoughtLoomApplicationNamespaceUri, IconMarkersSetTypeName)

BEGIN_XML_DIRECT_NODES(CktIconMarkersSet)
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameElementName)
    XML_DIRECT_NODE(m_iconMarkers, ThoughtLoomApplicationNamespaceUri, IconMarkersElementName)
    XML_DIRECT_NODE(m_options, ThoughtLoomApplicationNamespaceUri, IconMarkersSetOptionsElementName)
END_XML_DIRECT_NODES()

CktIconMarkersSet::CktIconMarkersSet() = default;

CktIconMarkersSet::~CktIconMarkersSet() = default;

CktNameProperty* CktIconMarkersSet::GetNameProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_name);
}

CktIconMarkersProperty* CktIconMarkersSet::GetIconMarkersProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_iconMarkers);
}

CktIconMarkersSetOptionsProperty* CktIconMarkersSet::GetIconMarkersSetOptionsProperty()
{
    return CktDocumentChildren::GetOrMake(this, m_options);
}

CktIconMarkerCollection* CktIconMarkersSet::GetIconMarkers()
{
    // Makes the list property if it is missing, so asking for the markers can add a child to the
    // set.
    return GetIconMarkersProperty()->GetCollection();
}

CktStockIconMarker* CktIconMarkersSet::AddStockIconMarker(const CString& name, EktIconType type)
{
    // A null position means the end of the list.
    return AddStockIconMarkerBefore(name, type, nullptr);
}

CktStockIconMarker* CktIconMarkersSet::AddStockIconMarkerBefore(const CString& name, EktIconType type, CktIconMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktStockIconMarker>(this, GetIconMarkers(), name, before);
    // The type is set once the marker is already in the list, so the marker is briefly there
    // without it.
    marker->GetStockIconProperty()->m_iconType.SetValue(type);
    return marker;
}

CktCustomIconMarker* CktIconMarkersSet::AddCustomIconMarker(const CString& name, const CktIconSignature& signature,
                                                            EktImageType imageType, CObject* image)
{
    return AddCustomIconMarkerBefore(name, signature, imageType, image, nullptr);
}

CktCustomIconMarker* CktIconMarkersSet::AddCustomIconMarkerBefore(const CString& name, const CktIconSignature& signature,
                                                                  EktImageType imageType, CObject* image, CktIconMarker* before)
{
    auto* marker = CktMarkerAdding::Add<CktCustomIconMarker>(this, GetIconMarkers(), name, before);
    // Signature and image are handed over together, after the marker has been placed.
    CktMarkerAdding::SetCustomIcon(marker, signature, imageType, image);
    return marker;
}

bool CktIconMarkersSet::IsSelectable()
{
    return false;
}

CktDataModelProperty* CktIconMarkersSet::GetViewGroupProperty(uint32_t, bool)
{
    // Null even when the caller asks for creation, in agreement with HasViewGroupProperty and the
    // array size of 0.
    return nullptr;
}

bool CktIconMarkersSet::HasViewGroupProperty(uint32_t)
{
    return false;
}

uint32_t CktIconMarkersSet::GetDataModelViewGroupPropertiesArraySize()
{
    return 0;
}

void CktIconMarkersSet::RenewObjectId(bool keepFreeId)
{
    CktDataModelObject::RenewObjectId(keepFreeId);
    // Read directly and not through GetIconMarkersProperty, which would add an empty list to a set
    // that has none.
    if (CktIconMarkersProperty* markers = m_iconMarkers.GetTypedElement())
        markers->RenewObjectId(keepFreeId);
}

void CktIconMarkersSet::RenewObjectId(CktIdMap& oldToNew, bool keepBitsets)
{
    CktDataModelObject::RenewObjectId(oldToNew, keepBitsets);
    // The same map goes to the set and then to its markers, so it serves the whole subtree.
    if (CktIconMarkersProperty* markers = m_iconMarkers.GetTypedElement())
        markers->RenewObjectId(oldToNew, keepBitsets);
}

void CktIconMarkersSet::RestoreObjectId(const CktIdMap& restore, CktIdMap& result)
{
    CktDataModelObject::RestoreObjectId(restore, result);
    // Both calls share restore and result, so the markers are restored from the same mapping as
    // the set.
    if (CktIconMarkersProperty* markers = m_iconMarkers.GetTypedElement())
        markers->RestoreObjectId(restore, result);
}

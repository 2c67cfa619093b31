// "IconMarkersSet": a named group of icon markers of a legend, with its options (exclusive,
// read-only). Its children are made on first request.
#pragma once

#include "CktDataModelObject.h"
#include "CktIconSignature.h"
#include "CktXmlDirectElement.h"
#include "EktIconType.h"
#include "EktImageType.h"

#include <cstdint>

class CObject;
class CString;
class CktCustomIconMarker;
class CktIconMarker;
class CktIconMarkerCollection;
class CktIconMarkersProperty;
class CktIconMarkersSetOptionsProperty;
class CktNameProperty;
class CktStockIconMarker;

class CktIconMarkersSet : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktIconMarkersSet, CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    CktIconMarkersSet();
    ~CktIconMarkersSet() override;

    CktNameProperty* GetNameProperty();
    CktIconMarkersProperty* GetIconMarkersProperty();
    CktIconMarkersSetOptionsProperty* GetIconMarkersSetOptionsProperty();
    CktIconMarkerCollection* GetIconMarkers();

    // Each appends a new marker; the Before form inserts it before a marker of the set (a null
    // marker, or one of another list, appends).
    CktStockIconMarker* AddStockIconMarker(const CString& name, EktIconType type);
    CktStockIconMarker* AddStockIconMarkerBefore(const CString& name, EktIconType type, CktIconMarker* before);
    CktCustomIconMarker* AddCustomIconMarker(const CString& name, const CktIconSignature& signature, EktImageType imageType,
                                             CObject* image);
    CktCustomIconMarker* AddCustomIconMarkerBefore(const CString& name, const CktIconSignature& signature, EktImageType imageType,
                                                   CObject* image, CktIconMarker* before);

    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
    // The set's own identity, then its markers'.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

protected:
    CktXmlDirectElement<CktNameProperty> m_name;
    CktXmlDirectElement<CktIconMarkersProperty> m_iconMarkers;
    CktXmlDirectElement<CktIconMarkersSetOptionsProperty> m_options;
};

// "TextLabelMarkersSet": a named group of text-label markers of a legend, with its option
// (exclusive). Its children are made on first request.
#pragma once

#include "CktDataModelObject.h"
#include "CktXmlDirectElement.h"

#include <cstdint>

class CString;
class CktNameProperty;
class CktTextLabelMarker;
class CktTextLabelMarkerCollection;
class CktTextLabelMarkersProperty;
class CktTextLabelMarkersSetOptionsProperty;

class CktTextLabelMarkersSet : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktTextLabelMarkersSet, CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    CktTextLabelMarkersSet();
    ~CktTextLabelMarkersSet() override;

    CktNameProperty* GetNameProperty();
    CktTextLabelMarkersProperty* GetTextLabelMarkersProperty();
    CktTextLabelMarkersSetOptionsProperty* GetTextLabelMarkersSetOptionsProperty();
    CktTextLabelMarkerCollection* GetTextLabelMarkers();

    // Appends a new marker; the Before form inserts it before a marker of the set (a null
    // marker, or one of another list, appends).
    CktTextLabelMarker* AddTextLabelMarker(const CString& name);
    CktTextLabelMarker* AddTextLabelMarkerBefore(const CString& name, CktTextLabelMarker* before);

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
    CktXmlDirectElement<CktTextLabelMarkersProperty> m_textLabelMarkers;
    CktXmlDirectElement<CktTextLabelMarkersSetOptionsProperty> m_options;
};

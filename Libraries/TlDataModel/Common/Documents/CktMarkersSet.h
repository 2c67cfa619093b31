// The root object of a marker-set document ("MarkersSet"): a marker legend kept apart from any
// map, with the document's settings. It always holds a legend.
#pragma once

#include "CktDataModelObject.h"
#include "CktDocumentGroupProperty.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMap;

class CktMarkersSet : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSet, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSet)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMarkersSet();
    ~CktMarkersSet() override;

    // A document holding copies of the map's legend and settings (the map's own are made when
    // it has none); the map is not changed.
    static CktMarkersSet* New(CktXmlContext* context, CktMap* map);
    // A document holding a copy of the legend, without settings.
    static CktMarkersSet* New(CktXmlContext* context, CktMarkersSetGroupProperty* legend);

    bool HasMarkersSetGroupProperty() const { return !m_markersSetGroup.IsNull(); }
    // The legend held; not made when absent.
    CktMarkersSetGroupProperty* GetMarkersSetGroupProperty() const { return m_markersSetGroup.GetTypedElement(); }
    // Deletes the legend held before and takes this one over.
    void SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* legend);
    // The legend held (may be null), replaced by a new empty one; the caller owns it.
    CktMarkersSetGroupProperty* DetachMarkersSetGroupProperty();

    bool HasDocumentGroupProperty() const { return !m_documentGroup.IsNull(); }
    // The settings, made on first request.
    CktDocumentGroupProperty* GetDocumentGroupProperty();
    // Deletes the settings held before and takes these over.
    void SetDocumentGroupProperty(CktDocumentGroupProperty* documentGroup);
    // The settings (made first when absent), taken out; the caller owns them.
    CktDocumentGroupProperty* DetachDocumentGroupProperty();

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
    // The document's own identity, then the legend's markers'.
    void RenewObjectId(bool keepFreeId) override;
    void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets) override;
    void RestoreObjectId(const CktIdMap& restore, CktIdMap& result) override;

protected:
    CktXmlDirectElement<CktMarkersSetGroupProperty> m_markersSetGroup;
    CktXmlDirectElement<CktDocumentGroupProperty> m_documentGroup;
};

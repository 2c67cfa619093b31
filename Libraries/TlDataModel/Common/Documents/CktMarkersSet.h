// The root object of a marker-set document ("MarkersSet"): a marker legend kept apart from any map.
#pragma once

#include "CktDataModelObject.h"
#include "CktDocumentGroupProperty.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktXmlDirectElement.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMarkersSet : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSet, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSet)
    DECLARE_XML_DIRECT_NODES()
public:
    CktMarkersSet();
    ~CktMarkersSet() override;

    // The legend held (may be null), replaced by a new empty one; the caller owns it.
    CktMarkersSetGroupProperty* DetachMarkersSetGroupProperty();
    // The settings (made first when absent), taken out; the caller owns them.
    CktDocumentGroupProperty* DetachDocumentGroupProperty();

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;

protected:
    CktXmlDirectElement<CktMarkersSetGroupProperty> m_markersSetGroup;
    CktXmlDirectElement<CktDocumentGroupProperty> m_documentGroup;
};

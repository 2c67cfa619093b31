// The root object of a marker-set document ("MarkersSet"): a marker legend kept apart from any map.
#pragma once

#include "CktDataModelObject.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMarkersSet : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMarkersSet, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMarkersSet)
public:
    CktMarkersSet();
    ~CktMarkersSet() override;

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

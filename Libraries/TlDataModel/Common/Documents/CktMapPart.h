// The root object of a map-part document ("MapPart").
#pragma once

#include "CktDataModelObject.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMapPart : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMapPart, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMapPart)
public:
    CktMapPart();
    ~CktMapPart() override;

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

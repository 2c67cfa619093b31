// The root object of a style document ("Style"): a style sheet kept apart from any map.
#pragma once

#include "CktDataModelObject.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktStyle : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktStyle, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktStyle)
public:
    CktStyle();
    ~CktStyle() override;

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

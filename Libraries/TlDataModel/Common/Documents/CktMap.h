// The root object of a map document and of a map template ("Map", and "MapTemplate" when read).
#pragma once

#include "CktDataModelObject.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktMap : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktMap, CktDataModelObject)
    DECLARE_XML_GLOBAL_ELEMENT(CktMap)
    DECLARE_XML_SECOND_GLOBAL_ELEMENT(CktMap)
public:
    CktMap();
    ~CktMap() override;

    // A document root is never selected and keeps no per-view state here.
    bool IsSelectable() override;
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

// "Image": an image of a topic. Only the object for now: its picture data and size come with
// the image model. Never selected itself.
#pragma once

#include "CktDataModelObject.h"

#include <cstdint>

class CktImage : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktImage, CktDataModelObject)
public:
    CktImage();
    ~CktImage() override;

    bool IsSelectable() override;
    // No per-view state yet.
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

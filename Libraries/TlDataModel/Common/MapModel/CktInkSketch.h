// "InkSketch": an ink sketch of a topic. Only the object for now: its strokes come with the ink
// model. Never selected itself.
#pragma once

#include "CktDataModelObject.h"

#include <cstdint>

class CktInkSketch : public CktDataModelObject {
    DECLARE_XML_COMPLEX_CLASS(CktInkSketch, CktDataModelObject)
public:
    CktInkSketch();
    ~CktInkSketch() override;

    bool IsSelectable() override;
    // No per-view state yet.
    CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) override;
    bool HasViewGroupProperty(uint32_t viewIndex) override;
    uint32_t GetDataModelViewGroupPropertiesArraySize() override;
};

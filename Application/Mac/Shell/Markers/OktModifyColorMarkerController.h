// The marker dialog of fill and text colours: the name and an opaque colour.
#pragma once

#include "OktModifyMarkerController.h"

#include <cstdint>

class OktModifyColorMarkerController : public OktModifyMarkerController {
public:
    OktModifyColorMarkerController() : OktModifyMarkerController("ModifyColorMarker") {}

    // The colour button's colour as 0xAARRGGBB, always opaque.
    uint32_t GetColor() const;
    void SetColor(uint32_t color);

protected:
    void ShowValue() override;
    void TakeValue() override;
};

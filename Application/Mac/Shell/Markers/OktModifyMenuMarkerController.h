// The marker dialog of priorities and completion: the name and one of the values offered, each
// with its picture.
#pragma once

#include "OktModifyMarkerController.h"

class OktModifyMenuMarkerController : public OktModifyMarkerController {
public:
    OktModifyMenuMarkerController() : OktModifyMarkerController("ModifyMenuMarker") {}

    // The index of the chosen value in the info's entries; -1 when none is.
    int32_t GetSelectedIndex() const;
    void SetSelectedIndex(int32_t index);
    bool EvaluateOKEnable() const override { return EvaluateMarkerName() && GetSelectedIndex() >= 0; }

protected:
    void ShowValue() override;
    void TakeValue() override;
};

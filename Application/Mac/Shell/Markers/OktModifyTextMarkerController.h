// The marker dialog of text labels and resources: the name alone.
#pragma once

#include "OktModifyMarkerController.h"

class OktModifyTextMarkerController : public OktModifyMarkerController {
public:
    OktModifyTextMarkerController() : OktModifyMarkerController("ModifyTextMarker") {}
};

// Helpers of the commands that address a style's defaults groups.
#pragma once

#include "EktStyleDefaults.h"

#include <cstdint>

class CktStyleDefaultsUtilities {
public:
    // The five editable levels: a level kind's level above 4 (the level "none" included)
    // becomes 4; other kinds keep their level.
    static void MakeEditable(EktStyleDefaults& kind, uint32_t& level);
};

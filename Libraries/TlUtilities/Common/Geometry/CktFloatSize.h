#pragma once

#include "CktGeometryUnits.h"

// A width and a height in 32-bit floats.
struct CktFloatSize
{
    float width = 0.0f;
    float height = 0.0f;
};

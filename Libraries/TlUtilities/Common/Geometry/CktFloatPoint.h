#pragma once

#include "CktGeometryUnits.h"

// A point of two 32-bit floats. The map's y axis grows downwards.
struct CktFloatPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

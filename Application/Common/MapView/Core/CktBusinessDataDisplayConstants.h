// The drawing constants of the business-data display, in millimetres of the map.
#pragma once

#include "CktFloatMargin.h"

namespace CktBusinessDataDisplayConstants {

inline const CktFloatMargin ContainerMargins(0.75f, 0.75f, 0.75f, 0.75f);

}  // namespace CktBusinessDataDisplayConstants

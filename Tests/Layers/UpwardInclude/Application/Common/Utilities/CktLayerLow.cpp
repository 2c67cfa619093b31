// A utility that reaches up into the map view.
#include "CktLayerHigh.h"

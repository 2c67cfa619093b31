/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "CktMapViewTextMeasurer.h"

CktMapViewTextMeasurer::~CktMapViewTextMeasurer() = default;

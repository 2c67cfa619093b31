#include "CktDynamicTaskPercentageMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTaskPercentageMarker, CktDynamicMarker)

CktDynamicTaskPercentageMarker::~CktDynamicTaskPercentageMarker() = default;

/*
 * Supplies the runtime class and destructor of the completion-step record.
 */
#include "CktDynamicTaskPercentageMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTaskPercentageMarker, CktDynamicMarker)

CktDynamicTaskPercentageMarker::~CktDynamicTaskPercentageMarker() = default;

#include "CktDynamicTaskPriorityMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTaskPriorityMarker, CktDynamicMarker)

CktDynamicTaskPriorityMarker::~CktDynamicTaskPriorityMarker() = default;

/*
 * Supplies the runtime class and destructor of the priority record.
 */
#include "CktDynamicTaskPriorityMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTaskPriorityMarker, CktDynamicMarker)

CktDynamicTaskPriorityMarker::~CktDynamicTaskPriorityMarker() = default;

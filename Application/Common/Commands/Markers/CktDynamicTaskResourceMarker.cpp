/*
 * Supplies the runtime class and destructor of the resource record.
 */
#include "CktDynamicTaskResourceMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTaskResourceMarker, CktDynamicMarker)

CktDynamicTaskResourceMarker::~CktDynamicTaskResourceMarker() = default;

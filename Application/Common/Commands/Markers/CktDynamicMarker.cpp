/*
 * Supplies the runtime class that the marker records name as their base.
 */
#include "CktDynamicMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicMarker, CObject)

CktDynamicMarker::CktDynamicMarker() = default;

CktDynamicMarker::~CktDynamicMarker() = default;

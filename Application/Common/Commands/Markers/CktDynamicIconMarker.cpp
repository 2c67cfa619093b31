#include "CktDynamicIconMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicIconMarker, CktDynamicMarker)

CktDynamicIconMarker::~CktDynamicIconMarker() = default;

#include "CktDynamicFillColorMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicFillColorMarker, CktDynamicMarker)

CktDynamicFillColorMarker::~CktDynamicFillColorMarker() = default;

#include "CktDynamicTextColorMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTextColorMarker, CktDynamicMarker)

CktDynamicTextColorMarker::~CktDynamicTextColorMarker() = default;

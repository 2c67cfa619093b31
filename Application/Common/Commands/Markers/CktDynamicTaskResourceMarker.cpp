#include "CktDynamicTaskResourceMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTaskResourceMarker, CktDynamicMarker)

CktDynamicTaskResourceMarker::~CktDynamicTaskResourceMarker() = default;

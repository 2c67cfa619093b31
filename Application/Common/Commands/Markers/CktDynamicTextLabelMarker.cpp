#include "CktDynamicTextLabelMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTextLabelMarker, CktDynamicMarker)

CktDynamicTextLabelMarker::~CktDynamicTextLabelMarker() = default;

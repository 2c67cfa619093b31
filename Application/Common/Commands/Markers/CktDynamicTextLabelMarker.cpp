/*
 * Supplies the runtime class and destructor of the text-label record.
 */
#include "CktDynamicTextLabelMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTextLabelMarker, CktDynamicMarker)

CktDynamicTextLabelMarker::~CktDynamicTextLabelMarker() = default;

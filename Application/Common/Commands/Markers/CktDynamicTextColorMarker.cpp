/*
 * Supplies the runtime class and destructor of the font-colour record.
 */
#include "CktDynamicTextColorMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTextColorMarker, CktDynamicMarker)

CktDynamicTextColorMarker::~CktDynamicTextColorMarker() = default;

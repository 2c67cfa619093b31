/*
 * Supplies the runtime class and destructor of the fill-colour record.
 */
#include "CktDynamicFillColorMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicFillColorMarker, CktDynamicMarker)

CktDynamicFillColorMarker::~CktDynamicFillColorMarker() = default;

/*
 * Supplies the runtime class of the icon record; its destructor leaves the picture alone.
 */
#include "CktDynamicIconMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicIconMarker, CktDynamicMarker)

CktDynamicIconMarker::~CktDynamicIconMarker() = default;

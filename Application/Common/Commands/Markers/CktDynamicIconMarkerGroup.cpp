/*
 * Supplies the runtime class by which this otherwise empty tag is recognised.
 */
#include "CktDynamicIconMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicIconMarkerGroup, CObject)

CktDynamicIconMarkerGroup::CktDynamicIconMarkerGroup() = default;

CktDynamicIconMarkerGroup::~CktDynamicIconMarkerGroup() = default;

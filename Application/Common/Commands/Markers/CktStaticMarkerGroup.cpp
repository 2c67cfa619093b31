/*
 * Defines the runtime class that the legend's list tags derive from.
 */
#include "CktStaticMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticMarkerGroup, CObject)

CktStaticMarkerGroup::CktStaticMarkerGroup() = default;

CktStaticMarkerGroup::~CktStaticMarkerGroup() = default;

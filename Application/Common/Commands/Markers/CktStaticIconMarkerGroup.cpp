/*
 * Defines a marker group told apart by its runtime class alone.
 */
#include "CktStaticIconMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticIconMarkerGroup, CktStaticMarkerGroup)

CktStaticIconMarkerGroup::CktStaticIconMarkerGroup() = default;

CktStaticIconMarkerGroup::~CktStaticIconMarkerGroup() = default;

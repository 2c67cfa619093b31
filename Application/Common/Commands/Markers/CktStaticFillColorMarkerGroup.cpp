/*
 * Supplies the runtime class of a marker group that adds no state.
 */
#include "CktStaticFillColorMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticFillColorMarkerGroup, CktStaticMarkerGroup)

CktStaticFillColorMarkerGroup::CktStaticFillColorMarkerGroup() = default;

CktStaticFillColorMarkerGroup::~CktStaticFillColorMarkerGroup() = default;

/*
 * Gives the percentage list tag a runtime class that IsKindOf can tell from its siblings.
 */
#include "CktStaticTaskPercentageMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticTaskPercentageMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskPercentageMarkerGroup::CktStaticTaskPercentageMarkerGroup() = default;

CktStaticTaskPercentageMarkerGroup::~CktStaticTaskPercentageMarkerGroup() = default;

/*
 * Gives the resource list tag a runtime class distinct from the other list tags.
 */
#include "CktStaticTaskResourceMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticTaskResourceMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskResourceMarkerGroup::CktStaticTaskResourceMarkerGroup() = default;

CktStaticTaskResourceMarkerGroup::~CktStaticTaskResourceMarkerGroup() = default;

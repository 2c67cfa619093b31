/*
 * Gives the priority list tag a runtime class distinct from the other list tags.
 */
#include "CktStaticTaskPriorityMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticTaskPriorityMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskPriorityMarkerGroup::CktStaticTaskPriorityMarkerGroup() = default;

CktStaticTaskPriorityMarkerGroup::~CktStaticTaskPriorityMarkerGroup() = default;

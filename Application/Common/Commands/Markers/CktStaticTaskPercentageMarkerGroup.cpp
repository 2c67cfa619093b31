#include "CktStaticTaskPercentageMarkerGroup.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStaticTaskPercentageMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskPercentageMarkerGroup::CktStaticTaskPercentageMarkerGroup() = default;

CktStaticTaskPercentageMarkerGroup::~CktStaticTaskPercentageMarkerGroup() = default;

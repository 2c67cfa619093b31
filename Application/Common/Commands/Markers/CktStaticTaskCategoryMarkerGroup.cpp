#include "CktStaticTaskCategoryMarkerGroup.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktStaticTaskCategoryMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskCategoryMarkerGroup::CktStaticTaskCategoryMarkerGroup() = default;

CktStaticTaskCategoryMarkerGroup::~CktStaticTaskCategoryMarkerGroup() = default;

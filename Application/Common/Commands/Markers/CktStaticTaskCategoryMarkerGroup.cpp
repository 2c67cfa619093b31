/*
 * Gives the category list tag a runtime class of its own beneath the common base.
 */
#include "CktStaticTaskCategoryMarkerGroup.h"

IMPLEMENT_RUNTIME_CLASS(CktStaticTaskCategoryMarkerGroup, CktStaticMarkerGroup)

CktStaticTaskCategoryMarkerGroup::CktStaticTaskCategoryMarkerGroup() = default;

CktStaticTaskCategoryMarkerGroup::~CktStaticTaskCategoryMarkerGroup() = default;

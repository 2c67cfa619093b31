#include "CktDynamicTaskCategoryMarker.h"

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktDynamicTaskCategoryMarker, CktDynamicMarker)

CktDynamicTaskCategoryMarker::~CktDynamicTaskCategoryMarker() = default;

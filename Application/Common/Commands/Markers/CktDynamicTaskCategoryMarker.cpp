/*
 * Supplies the runtime class and destructor of the category record.
 */
#include "CktDynamicTaskCategoryMarker.h"

IMPLEMENT_RUNTIME_CLASS(CktDynamicTaskCategoryMarker, CktDynamicMarker)

CktDynamicTaskCategoryMarker::~CktDynamicTaskCategoryMarker() = default;

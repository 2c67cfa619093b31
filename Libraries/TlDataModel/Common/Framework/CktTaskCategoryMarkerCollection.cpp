/*
 * Registers the task category marker collection as a runtime class directly under CObject.
 */
#include "CktTaskCategoryMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTaskCategoryMarkerCollection, CObject)

CktTaskCategoryMarkerCollection::CktTaskCategoryMarkerCollection() = default;

CktTaskCategoryMarkerCollection::~CktTaskCategoryMarkerCollection() = default;

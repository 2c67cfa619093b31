/*
 * Registers the task priority marker collection as a runtime class directly under CObject.
 */
#include "CktTaskPriorityMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTaskPriorityMarkerCollection, CObject)

CktTaskPriorityMarkerCollection::CktTaskPriorityMarkerCollection() = default;

CktTaskPriorityMarkerCollection::~CktTaskPriorityMarkerCollection() = default;

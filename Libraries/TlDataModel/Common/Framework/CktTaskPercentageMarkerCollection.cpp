/*
 * Registers the task percentage marker collection as a runtime class directly under CObject.
 */
#include "CktTaskPercentageMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTaskPercentageMarkerCollection, CObject)

CktTaskPercentageMarkerCollection::CktTaskPercentageMarkerCollection() = default;

CktTaskPercentageMarkerCollection::~CktTaskPercentageMarkerCollection() = default;

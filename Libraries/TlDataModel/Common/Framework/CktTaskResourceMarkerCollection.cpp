/*
 * Registers the task resource marker collection as a runtime class directly under CObject.
 */
#include "CktTaskResourceMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTaskResourceMarkerCollection, CObject)

CktTaskResourceMarkerCollection::CktTaskResourceMarkerCollection() = default;

CktTaskResourceMarkerCollection::~CktTaskResourceMarkerCollection() = default;

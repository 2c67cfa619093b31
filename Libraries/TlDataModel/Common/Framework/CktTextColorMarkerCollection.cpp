/*
 * Registers the text colour marker collection as a runtime class directly under CObject.
 */
#include "CktTextColorMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTextColorMarkerCollection, CObject)

CktTextColorMarkerCollection::CktTextColorMarkerCollection() = default;

CktTextColorMarkerCollection::~CktTextColorMarkerCollection() = default;

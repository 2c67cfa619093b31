/*
 * Registers the fill colour marker collection's run-time class, with CObject as its base.
 */
#include "CktFillColorMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktFillColorMarkerCollection, CObject)

CktFillColorMarkerCollection::CktFillColorMarkerCollection() = default;

CktFillColorMarkerCollection::~CktFillColorMarkerCollection() = default;

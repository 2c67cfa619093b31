/*
 * Registers the icon marker collection's run-time class, based on CObject.
 */
#include "CktIconMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktIconMarkerCollection, CObject)

CktIconMarkerCollection::CktIconMarkerCollection() = default;

CktIconMarkerCollection::~CktIconMarkerCollection() = default;

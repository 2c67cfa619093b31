/*
 * Registers the icon marker set collection's run-time class, based on CObject.
 */
#include "CktIconMarkersSetCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktIconMarkersSetCollection, CObject)

CktIconMarkersSetCollection::CktIconMarkersSetCollection() = default;

CktIconMarkersSetCollection::~CktIconMarkersSetCollection() = default;

/*
 * Registers the text label marker collection as a runtime class directly under CObject.
 */
#include "CktTextLabelMarkerCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTextLabelMarkerCollection, CObject)

CktTextLabelMarkerCollection::CktTextLabelMarkerCollection() = default;

CktTextLabelMarkerCollection::~CktTextLabelMarkerCollection() = default;

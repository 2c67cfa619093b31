/*
 * Registers the text label marker set collection as a runtime class directly under CObject.
 */
#include "CktTextLabelMarkersSetCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTextLabelMarkersSetCollection, CObject)

CktTextLabelMarkersSetCollection::CktTextLabelMarkersSetCollection() = default;

CktTextLabelMarkersSetCollection::~CktTextLabelMarkersSetCollection() = default;

/*
 * Registers the relationship collection as a runtime class directly under CObject.
 */
#include "CktRelationshipCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktRelationshipCollection, CObject)

CktRelationshipCollection::CktRelationshipCollection() = default;

CktRelationshipCollection::~CktRelationshipCollection() = default;

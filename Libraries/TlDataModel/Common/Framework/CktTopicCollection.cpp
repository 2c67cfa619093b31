/*
 * Registers the topic collection as a runtime class directly under CObject.
 */
#include "CktTopicCollection.h"

IMPLEMENT_RUNTIME_CLASS(CktTopicCollection, CObject)

CktTopicCollection::CktTopicCollection() = default;

CktTopicCollection::~CktTopicCollection() = default;

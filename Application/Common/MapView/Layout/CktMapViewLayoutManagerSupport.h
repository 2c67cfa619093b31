// Helpers shared by the source files of CktMapViewLayoutManager.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktFloatRect.h"
#include "CktXmlFloatAttribute.h"

#include <cstdint>

class CktDocument;
class CktMapViewController;
class CktRelationshipCollection;
class CktStructureProperty;
class CktTopic;
class CktTopicMapViewCache;

namespace CktLayoutPasses {

float ValueOrZero(const CktDataModelDirectValueSimple<float, CktXmlFloatAttribute>& value);
bool IsCentral(CktTopic* topic);
bool IsCallout(CktTopic* topic);
bool IsLabel(CktTopic* topic);
uint32_t PriorityOf(CktTopic* topic);
float StackCurve(int32_t shape, float extent, int32_t alignment, float dist, float widthFactor, float y, float recentred);
CktStructureProperty* StructureOf(CktMapViewController* controller);

}  // namespace CktLayoutPasses

namespace CktMapViewLayoutManagerSupport {

CktFloatRect SelectionRect(const CktTopicMapViewCache* record);
bool IsCentral(CktTopic* topic);
// The map's relationships; null when it has none.
CktRelationshipCollection* MapRelationships(CktDocument* document);

}  // namespace CktMapViewLayoutManagerSupport

#include "CktStateDynamicCluster.h"

#include "CktMapViewStateIds.h"
#include "CktStateDragMap.h"
#include "CktStateRubberBand.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktStateDynamicCluster, CktMapViewStateCluster)

CktStateDynamicCluster::CktStateDynamicCluster(CktStateCluster* parent) : CktMapViewStateCluster(CktMapViewStates::kDynamicCluster, parent)
{
    // In the order of the full tree: 11, 28, 13, 10, 21, 22, 16, 9, 17, 12; the insertion,
    // drag-and-drop, painter and object-edit states take their places when they exist.
    AddOwnedChild(std::make_unique<CktStateDragMap>(this));
    AddOwnedChild(std::make_unique<CktStateRubberBand>(this));
}

CktStateDynamicCluster::~CktStateDynamicCluster() = default;

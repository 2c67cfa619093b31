/*
 * Groups the gesture states under one parent by building them in the constructor and handing each
 * to the cluster, which takes ownership. CktStateMachine::RegisterState walks a cluster's children
 * when the cluster is registered, so a child has to be added here, before that walk, for its id to
 * be found by a transition.
 */
#include "CktStateDynamicCluster.h"

#include "CktMapViewStateIds.h"
#include "CktStateBinaryInsertion.h"
#include "CktStateColorPainter.h"
#include "CktStateDragAndDrop.h"
#include "CktStateDragMap.h"
#include "CktStateFormatPainter.h"
#include "CktStateLayoutPainter.h"
#include "CktStateRelationshipEdit.h"
#include "CktStateRubberBand.h"
#include "CktStateTopicSizeEdit.h"
#include "CktStateUnaryInsertion.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktStateDynamicCluster, CktMapViewStateCluster)

CktStateDynamicCluster::CktStateDynamicCluster(CktStateCluster* parent) : CktMapViewStateCluster(CktMapViewStates::kDynamicCluster, parent)
{
    // In the order of the full tree: 11, 28, 13, 10, 21, 22, 16, 9, 17, 12.
    AddOwnedChild(std::make_unique<CktStateBinaryInsertion>(this));
    AddOwnedChild(std::make_unique<CktStateColorPainter>(this));
    AddOwnedChild(std::make_unique<CktStateDragAndDrop>(this));
    // CktStateLButtonPressed leads here by returning kDragMap once its hold timer fires.
    AddOwnedChild(std::make_unique<CktStateDragMap>(this));
    AddOwnedChild(std::make_unique<CktStateFormatPainter>(this));
    AddOwnedChild(std::make_unique<CktStateLayoutPainter>(this));
    AddOwnedChild(std::make_unique<CktStateRelationshipEdit>(this));
    AddOwnedChild(std::make_unique<CktStateRubberBand>(this));
    AddOwnedChild(std::make_unique<CktStateTopicSizeEdit>(this));
    AddOwnedChild(std::make_unique<CktStateUnaryInsertion>(this));
}

CktStateDynamicCluster::~CktStateDynamicCluster() = default;

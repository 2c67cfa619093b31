/*
 * Builds the top of the state tree with itself as parent of two owned clusters.
 */
#include "CktMapViewStateMachineRootCluster.h"

#include "CktMapViewStateIds.h"
#include "CktStateDynamicCluster.h"
#include "CktStateStaticCluster.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewStateMachineRootCluster, CktMapViewStateCluster)

CktMapViewStateMachineRootCluster::CktMapViewStateMachineRootCluster() : CktMapViewStateCluster(CktMapViewStates::kRoot, nullptr)
{
    // AddOwnedChild returns the raw pointer, so the default is a child already added and owned.
    SetDefaultState(AddOwnedChild(std::make_unique<CktStateStaticCluster>(this)));
    AddOwnedChild(std::make_unique<CktStateDynamicCluster>(this));
}

CktMapViewStateMachineRootCluster::~CktMapViewStateMachineRootCluster() = default;

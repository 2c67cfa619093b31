// The root of the map view's state tree: the static cluster (entered by default) and the
// dynamic cluster of the gesture states.
#pragma once

#include "CktMapViewStateCluster.h"

class CktMapViewStateMachineRootCluster : public CktMapViewStateCluster {
    DECLARE_RUNTIME_CLASS(CktMapViewStateMachineRootCluster)
public:
    CktMapViewStateMachineRootCluster();
    ~CktMapViewStateMachineRootCluster() override;
};

// The cluster of the gesture states (rubber band, map drag, and later the insertion, drag and
// drop, editing and painter states): no default child, entered only through its children.
#pragma once

#include "CktMapViewStateCluster.h"

class CktStateDynamicCluster : public CktMapViewStateCluster {
    DECLARE_RUNTIME_CLASS(CktStateDynamicCluster)
public:
    explicit CktStateDynamicCluster(CktStateCluster* parent);
    ~CktStateDynamicCluster() override;
};

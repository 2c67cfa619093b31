// The rest state of a preview view with a selection: a press on the background drags the map;
// only the scroll keys are heard.
#pragma once

#include "CktMapViewState.h"

class CktStateStyleSelected : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateStyleSelected)
public:
    explicit CktStateStyleSelected(CktStateCluster* parent);
    ~CktStateStyleSelected() override;

private:
    int32_t OnNavigationKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
};

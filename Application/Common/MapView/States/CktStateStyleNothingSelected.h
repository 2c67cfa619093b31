// The rest state of a preview view with nothing selected: every press re-determines the state;
// only the scroll keys are heard.
#pragma once

#include "CktMapViewState.h"

class CktStateStyleNothingSelected : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateStyleNothingSelected)
public:
    explicit CktStateStyleNothingSelected(CktStateCluster* parent);
    ~CktStateStyleNothingSelected() override;

private:
    int32_t OnNavigationKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
};

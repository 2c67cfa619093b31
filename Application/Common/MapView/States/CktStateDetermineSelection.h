// Picks the selection state at once on entry: nothing selected or selected, or their preview
// variants in a preview view.
#pragma once

#include "CktMapViewState.h"

class CktStateDetermineSelection : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateDetermineSelection)
public:
    explicit CktStateDetermineSelection(CktStateCluster* parent);
    ~CktStateDetermineSelection() override;

    void OnEnter(int32_t& nextStateId) override;
};

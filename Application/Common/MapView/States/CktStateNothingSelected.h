// The map view at rest with nothing selected: presses go to the press states; Return, Insert
// and space insert a main topic; a character typed after a click on the background starts a
// floating topic there.
#pragma once

#include "CktMapViewState.h"

class CktStateNothingSelected : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateNothingSelected)
public:
    explicit CktStateNothingSelected(CktStateCluster* parent);
    ~CktStateNothingSelected() override;
    void OnExit() override;

private:
    int32_t OnDoubleClickOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnChar(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnNavigationKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnInsert(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnEscape(CktStateMachineEvent* event, CktStateMachineEventResult* result);
};

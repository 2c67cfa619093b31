// The map view at rest with a selection: keys insert, delete, navigate and start inline editing;
// presses go to the press states.
#pragma once

#include "CktMapViewState.h"

class CktDataModelObject;

// Handlers are private and reached through the table filled in the constructor; a new one has no
// effect until it is registered there.
class CktStateSelected : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateSelected)
public:
    explicit CktStateSelected(CktStateCluster* parent);
    ~CktStateSelected() override;

    void OnEnter(int32_t& nextStateId) override;

private:
    int32_t OnLButtonDownOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDoubleClickOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnStartEditMode(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // Casts the event to CktStateMachineCharEvent without a check, so it may be registered only
    // for events of that type.
    int32_t OnChar(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnNavigationKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDelete(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // Registered for both kReturn and kSpace, so a change here alters both keys.
    int32_t OnReturnOrSpace(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnInsertKey(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDragEnter(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    CktDataModelObject* m_pPrimaryAtEntry = nullptr;
};

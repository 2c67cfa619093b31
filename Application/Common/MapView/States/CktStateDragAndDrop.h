// A drag over the map view: each move asks the drag-and-drop manager what the drag could do at
// the pointer and shows it; the drop runs what it decided; leaving the view cancels. Resting on
// a topic while callouts are re-attached makes it their new owner, or opens it when collapsed.
#pragma once

#include "CktId.h"
#include "CktMapViewState.h"

#include <cstdint>

class CktDataModelObject;
class CktDataSource;
class CktMapViewStateHost;
class CktTopic;

class CktStateDragAndDrop : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateDragAndDrop)
public:
    explicit CktStateDragAndDrop(CktStateCluster* parent);
    ~CktStateDragAndDrop() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;

    // The drop a drag would make at the pointer, as the drag-over and the drop decide it.
    enum EktDrop : int32_t {
        kNoDrop = 0,
        kDropOntoZone,    // onto an image zone of the target
        kDropImageAtZone, // the target's own picture to another side
        kDropOnto,
        kMoveDraggedTopic,
        kDropBeside,
        kDropAtPointer,
        kDropAtPointerFree,  // at the pointer, without a parent
        kDropAsFloatingTopic,
        kDropBackgroundImage,
    };
    struct SktDecision {
        EktDrop drop = kNoDrop;
        CktDataModelObject* target = nullptr;
        CktTopic* insertBefore = nullptr;
        int32_t position = 0;  // 1 onto, 2 left, 3 upper, 4 right, 5 lower, 0 none
        int32_t side = 0;      // side code of a beside drop
        bool reattach = false;
        bool forceOnto = false;
        bool local = false;
        bool draggedTopicAt = false;
    };
    // The drop at the controller's last mouse point with the current modifier keys.
    SktDecision Decide();
    // What the states a drag enters do (event 31): the manager begins the drag on the drag's
    // pasteboard at the last mouse point; the next state is this one.
    static int32_t BeginDrag(CktMapViewStateHost* controller, CktStateMachineEvent* event);

private:
    int32_t OnDragOver(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDrop(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnDragLeave(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnTimer(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // 0 no drop, 1 move, 2 copy.
    int32_t AnswerFor(const SktDecision& decision);
    void DisarmHover();

    bool m_hoverArmed = false;
    // The target under the pointer when the hover timer was armed; kept by id.
    CktId m_hoverCandidate;
};

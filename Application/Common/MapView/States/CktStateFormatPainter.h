// Format painter mode: the look of the source object (the selection's first object when the mode
// starts) is painted onto each object clicked and onto the objects inside a band drawn on the
// background. A release without Command ends the mode; with Command it paints on. The source is
// kept by id, so a source deleted meanwhile paints nothing.
#pragma once

#include "CktFloatPoint.h"
#include "CktId.h"
#include "CktMapViewScrollingState.h"

class CktDataModelObject;

class CktStateFormatPainter : public CktMapViewScrollingState {
    DECLARE_RUNTIME_CLASS(CktStateFormatPainter)
public:
    explicit CktStateFormatPainter(CktStateCluster* parent);
    ~CktStateFormatPainter() override;

    void OnEnter(int32_t& nextStateId) override;
    void OnExit() override;
    // The source object; null when none was selected or it no longer exists.
    CktDataModelObject* GetSource() const;
    bool IsDragging() const { return m_dragging; }

private:
    int32_t OnLButtonDownOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);

    CktFloatPoint m_anchor;
    bool m_dragging = false;
    bool m_hasSource = false;
    CktId m_sourceId;
};

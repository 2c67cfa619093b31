// The cluster in which the map view rests between gestures: the selection states, the press
// states and the editing states. Its own handlers run after the active child's and have the last
// word: they track what lies under the pointer, publish presses on topic elements and start the
// modes and the width drag.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewStateCluster.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;
class CktHitTestResult;

class CktStateStaticCluster : public CktMapViewStateCluster {
    DECLARE_RUNTIME_CLASS(CktStateStaticCluster)
public:
    explicit CktStateStaticCluster(CktStateCluster* parent);
    ~CktStateStaticCluster() override;

    CktDataModelObject* GetHoverObject() const { return m_pHoverObject; }
    CktDataModelProperty* GetHoverProperty() const { return m_pHoverProperty; }
    int32_t GetHoverHitKind() const { return m_hoverHitKind; }

private:
    int32_t OnRelationshipMode(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnInsertMode(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnFormatPainter(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnMouseMove(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnObject(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonDownOnBackground(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    int32_t OnLButtonUp(CktStateMachineEvent* event, CktStateMachineEventResult* result);
    // Hit-tests at the last mouse point and publishes the hover's changes.
    void UpdateHover();
    void MakeHover(const CktHitTestResult& hit);
    // Shows the width handle of the selected topic under the pointer, or hides the handles.
    void UpdateWidthHandles();
    // The size-edit hint from the shown handle or the hovered one: state 17, else no opinion.
    int32_t StartWidthDrag();
    bool HoverHasElement() const { return m_pHoverProperty != nullptr || m_hoverIndex != 0; }
    static bool IsWidthHandle(int32_t hitKind) { return hitKind == 20 || hitKind == 22 || hitKind == 23; }

    CktDataModelObject* m_pHoverObject = nullptr;
    CktDataModelProperty* m_pHoverProperty = nullptr;
    int32_t m_hoverHitKind = 0;
    int32_t m_hoverIndex = 0;
    CktFloatPoint m_lastHoverPoint;
};

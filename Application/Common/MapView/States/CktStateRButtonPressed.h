// A right press: on entry it fixes the selection (the pressed object selected or made primary,
// the background clearing it), shows the context menu and goes on to pick the selection state.
#pragma once

#include "CktFloatPoint.h"
#include "CktMapViewState.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;

class CktStateRButtonPressed : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateRButtonPressed)
public:
    explicit CktStateRButtonPressed(CktStateCluster* parent);
    ~CktStateRButtonPressed() override;

    void OnEnter(int32_t& nextStateId) override;

private:
    CktFloatPoint m_pressPoint;
    CktDataModelObject* m_pObject = nullptr;
    CktDataModelProperty* m_pProperty = nullptr;
    int32_t m_index = 0;
};

// The dash style that a dash style command without a value applies in a document.
#pragma once

#include "CktRememberedValueCommandState.h"
#include "EktLineDashStyle.h"

class CktLineDashStyleCommandState : public CktRememberedValueCommandState<EktLineDashStyle> {
    DECLARE_CREATABLE_CLASS(CktLineDashStyleCommandState)
public:
    CktLineDashStyleCommandState();
    ~CktLineDashStyleCommandState() override;
};

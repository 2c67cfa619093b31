// The line width that a line width command without a value applies in a document.
#pragma once

#include "CktRememberedValueCommandState.h"


class CktLineWidthCommandState : public CktRememberedValueCommandState<float> {
    DECLARE_CREATABLE_CLASS(CktLineWidthCommandState)
public:
    CktLineWidthCommandState();
    ~CktLineWidthCommandState() override;
};

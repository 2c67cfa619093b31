// The relationship line shape that a relationship line shape command without a value applies in a document.
#pragma once

#include "CktRememberedValueCommandState.h"
#include "EktLineShape.h"

class CktLineShapeCommandState : public CktRememberedValueCommandState<EktLineShape> {
    DECLARE_CREATABLE_CLASS(CktLineShapeCommandState)
public:
    CktLineShapeCommandState();
    ~CktLineShapeCommandState() override;
};

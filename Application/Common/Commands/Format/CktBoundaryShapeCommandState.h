// The boundary shape that a boundary shape command without a value applies in a document.
#pragma once

#include "CktRememberedValueCommandState.h"
#include "EktBoundaryShape.h"

class CktBoundaryShapeCommandState : public CktRememberedValueCommandState<EktBoundaryShape> {
    DECLARE_CREATABLE_CLASS(CktBoundaryShapeCommandState)
public:
    CktBoundaryShapeCommandState();
    ~CktBoundaryShapeCommandState() override;
};

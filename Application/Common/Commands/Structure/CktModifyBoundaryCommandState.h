// The boundary shape last applied by a shape action in a document, which the actions without a
// chosen shape repeat.
#pragma once

#include "CktRememberedValueCommandState.h"
#include "EktBoundaryShape.h"

class CktModifyBoundaryCommandState : public CktRememberedValueCommandState<EktBoundaryShape> {
    DECLARE_CREATABLE_CLASS(CktModifyBoundaryCommandState)
public:
    CktModifyBoundaryCommandState();
    ~CktModifyBoundaryCommandState() override;
};

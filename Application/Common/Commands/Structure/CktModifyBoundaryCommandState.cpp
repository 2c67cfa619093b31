/*
 * Starts the remembered boundary shape at kBoundaryShapeLines, until a command stores another.
 */
#include "CktModifyBoundaryCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktModifyBoundaryCommandState, CktCommandState)

CktModifyBoundaryCommandState::CktModifyBoundaryCommandState() : CktRememberedValueCommandState(kBoundaryShapeLines) {}

CktModifyBoundaryCommandState::~CktModifyBoundaryCommandState() = default;

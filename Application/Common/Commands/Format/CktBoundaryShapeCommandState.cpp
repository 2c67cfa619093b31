/*
 * Starts the remembered boundary shape at kBoundaryShapeLines, so a command has a value from the
 * outset.
 */
#include "CktBoundaryShapeCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktBoundaryShapeCommandState, CktCommandState)

CktBoundaryShapeCommandState::CktBoundaryShapeCommandState() : CktRememberedValueCommandState(kBoundaryShapeLines) {}

CktBoundaryShapeCommandState::~CktBoundaryShapeCommandState() = default;

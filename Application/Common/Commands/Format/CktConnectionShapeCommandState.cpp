/*
 * Defines the runtime class by which the connection-shape command asks for this state.
 */
#include "CktConnectionShapeCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktConnectionShapeCommandState, CktCommandState)

CktConnectionShapeCommandState::CktConnectionShapeCommandState() = default;

CktConnectionShapeCommandState::~CktConnectionShapeCommandState() = default;

/*
 * Seeds the remembered line shape with Bezier, which applies until another is remembered.
 */
#include "CktLineShapeCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktLineShapeCommandState, CktCommandState)

CktLineShapeCommandState::CktLineShapeCommandState() : CktRememberedValueCommandState(kLineShapeBezier) {}

CktLineShapeCommandState::~CktLineShapeCommandState() = default;

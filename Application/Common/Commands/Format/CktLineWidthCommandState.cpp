/*
 * Seeds the remembered line width with 1.0, used until another is remembered.
 */
#include "CktLineWidthCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktLineWidthCommandState, CktCommandState)

CktLineWidthCommandState::CktLineWidthCommandState() : CktRememberedValueCommandState(1.0f) {}

CktLineWidthCommandState::~CktLineWidthCommandState() = default;

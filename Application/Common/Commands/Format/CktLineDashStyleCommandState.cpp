/*
 * Seeds the remembered dash style with solid, which applies until another value is remembered.
 */
#include "CktLineDashStyleCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktLineDashStyleCommandState, CktCommandState)

CktLineDashStyleCommandState::CktLineDashStyleCommandState() : CktRememberedValueCommandState(kLineDashStyleSolid) {}

CktLineDashStyleCommandState::~CktLineDashStyleCommandState() = default;

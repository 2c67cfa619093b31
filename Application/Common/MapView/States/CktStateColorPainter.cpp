/*
 * Passes the colour painter id to CktMapViewState and adds no handlers or overrides.
 */
#include "CktStateColorPainter.h"

#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateColorPainter, CktMapViewState)

CktStateColorPainter::CktStateColorPainter(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kColorPainter, parent) {}

CktStateColorPainter::~CktStateColorPainter() = default;

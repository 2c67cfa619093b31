/*
 * Gives a map view state the id kLayoutPainter; the constructor registers no event handlers.
 */
#include "CktStateLayoutPainter.h"

#include "CktMapViewStateIds.h"

IMPLEMENT_RUNTIME_CLASS(CktStateLayoutPainter, CktMapViewState)

CktStateLayoutPainter::CktStateLayoutPainter(CktStateCluster* parent) : CktMapViewState(CktMapViewStates::kLayoutPainter, parent) {}

CktStateLayoutPainter::~CktStateLayoutPainter() = default;

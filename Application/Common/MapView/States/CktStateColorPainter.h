// Colour painter mode: no event of the map view leads here; it has no behaviour of its own.
#pragma once

#include "CktMapViewState.h"

class CktStateColorPainter : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateColorPainter)
public:
    explicit CktStateColorPainter(CktStateCluster* parent);
    ~CktStateColorPainter() override;
};

// Layout painter mode: no event of the map view leads here; it has no behaviour of its own.
#pragma once

#include "CktMapViewState.h"

class CktStateLayoutPainter : public CktMapViewState {
    DECLARE_RUNTIME_CLASS(CktStateLayoutPainter)
public:
    explicit CktStateLayoutPainter(CktStateCluster* parent);
    ~CktStateLayoutPainter() override;
};

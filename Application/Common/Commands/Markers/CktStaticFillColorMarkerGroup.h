// Tag of the legend's list of fill colours: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticFillColorMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticFillColorMarkerGroup)
public:
    CktStaticFillColorMarkerGroup();
    ~CktStaticFillColorMarkerGroup() override;
};

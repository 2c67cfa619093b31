// Tag of the legend's single icons: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticIconMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticIconMarkerGroup)
public:
    CktStaticIconMarkerGroup();
    ~CktStaticIconMarkerGroup() override;
};

// Tag of the group of icons used on topics that the legend does not name: its class is its whole meaning.
#pragma once

#include "CObject.h"

class CktDynamicIconMarkerGroup : public CObject {
    DECLARE_RUNTIME_CLASS(CktDynamicIconMarkerGroup)
public:
    CktDynamicIconMarkerGroup();
    ~CktDynamicIconMarkerGroup() override;
};

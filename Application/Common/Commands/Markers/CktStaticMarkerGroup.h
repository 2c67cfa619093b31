// The base of the tags that stand for the legend's fixed marker lists (text and fill colours,
// priorities, percentages, resources, single icons). Callers test them with IsKindOf.
#pragma once

#include "CObject.h"

class CktStaticMarkerGroup : public CObject {
    DECLARE_RUNTIME_CLASS(CktStaticMarkerGroup)
public:
    CktStaticMarkerGroup();
    ~CktStaticMarkerGroup() override;
};

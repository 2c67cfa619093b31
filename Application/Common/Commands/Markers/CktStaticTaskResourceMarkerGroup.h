// Tag of the legend's list of task resources: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticTaskResourceMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticTaskResourceMarkerGroup)
public:
    CktStaticTaskResourceMarkerGroup();
    ~CktStaticTaskResourceMarkerGroup() override;
};

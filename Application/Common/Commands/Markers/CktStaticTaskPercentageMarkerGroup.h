// Tag of the legend's list of task percentages: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticTaskPercentageMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticTaskPercentageMarkerGroup)
public:
    CktStaticTaskPercentageMarkerGroup();
    ~CktStaticTaskPercentageMarkerGroup() override;
};

// Tag of the legend's list of task priorities: its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticTaskPriorityMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticTaskPriorityMarkerGroup)
public:
    CktStaticTaskPriorityMarkerGroup();
    ~CktStaticTaskPriorityMarkerGroup() override;
};

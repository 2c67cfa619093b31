// Tag of the legend's list of task categories (no object of it is made): its class is its whole meaning.
#pragma once

#include "CktStaticMarkerGroup.h"

class CktStaticTaskCategoryMarkerGroup : public CktStaticMarkerGroup {
    DECLARE_RUNTIME_CLASS(CktStaticTaskCategoryMarkerGroup)
public:
    CktStaticTaskCategoryMarkerGroup();
    ~CktStaticTaskCategoryMarkerGroup() override;
};

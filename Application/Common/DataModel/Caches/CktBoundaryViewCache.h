// The state of one boundary in one view.
#pragma once

#include "CktObjectViewCache.h"

class CktBoundary;

class CktBoundaryViewCache : public CktObjectViewCache {
    DECLARE_RUNTIME_CLASS(CktBoundaryViewCache)
public:
    CktBoundaryViewCache(CktBoundary* boundary, CktView* view);
    ~CktBoundaryViewCache() override;
};

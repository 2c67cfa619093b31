// Where a boundary lies in a map view: its bounds and its outline.
#pragma once

#include "CktBoundaryViewCache.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

#include <cstddef>
#include <vector>

class CktBoundaryMapViewCache : public CktBoundaryViewCache {
    DECLARE_RUNTIME_CLASS(CktBoundaryMapViewCache)
public:
    CktBoundaryMapViewCache(CktBoundary* boundary, CktView* view);
    ~CktBoundaryMapViewCache() override;

    // Keeps a copy of the points.
    void SetOutline(const CktFloatPoint* points, size_t count) { m_outline.assign(points, points + count); }
    const std::vector<CktFloatPoint>& GetOutline() const { return m_outline; }

    CktFloatRect m_bounds;
    std::vector<CktFloatPoint> m_outline;
};

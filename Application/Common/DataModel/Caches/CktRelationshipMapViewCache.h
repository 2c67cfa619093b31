// Where a relationship lies in a map view: its bounds, the seven points of its two cubic
// segments (start, first control point, first middle handle, middle point, second middle
// handle, second control point, end) and the offsets of the two control points from their ends.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktId.h"
#include "CktRelationshipViewCache.h"

#include <cstdint>

class CktTopic;
class CktTopicMapViewCache;

class CktRelationshipMapViewCache : public CktRelationshipViewCache {
    DECLARE_RUNTIME_CLASS(CktRelationshipMapViewCache)
public:
    enum : int { CurveStart = 0, CurveFirstControl, CurveFirstHandle, CurveMiddle, CurveSecondHandle, CurveSecondControl, CurveEnd, CurvePointCount };

    CktRelationshipMapViewCache(CktRelationship* relationship, CktView* view);
    ~CktRelationshipMapViewCache() override;

    CktFloatRect m_bounds;
    CktFloatPoint m_curvePoints[CurvePointCount];
    CktFloatPoint m_firstControlOffset;
    CktFloatPoint m_secondControlOffset;

    // What the curve was last measured from: the layout stamp, the two end topics' rectangles
    // and, for an automatic route, the rectangle and orientation of the topic it routes round.
    struct SktMeasuredFrom {
        CktFloatRect ends[2];
        CktFloatRect ancestor;
        bool horizontal = true;
        bool operator==(const SktMeasuredFrom& other) const;
    };
    uint32_t m_measureStamp = 0;
    SktMeasuredFrom m_measuredFrom;
    // The layout stamp under which an arrangement last found it shown, measured from ends whose
    // measure that stamp keeps; 0 otherwise.
    uint32_t m_shownStamp = 0;
    // How far the drawn line and its end shapes reach beyond the curve points, as the last draw
    // since the curve was measured found; below 0 until then.
    float m_paintMargin = -1.0f;
    // The line shape that draw used (an EktLineShape).
    int32_t m_paintLineShape = 0;

    // The end topics (by the ids they were found under), their records in this view and the
    // topic an automatic route goes round, as a layout found them: good while the layout stamp
    // and the count of object changes stay the same.
    struct SktResolvedEnds {
        uint64_t objectChanges = 0;
        uint32_t stamp = 0;
        CktId ids[2];
        CktTopic* topics[2] = {};
        CktTopicMapViewCache* records[2] = {};
        CktTopic* ancestor = nullptr;
        CktTopicMapViewCache* ancestorRecord = nullptr;
        // The ancestor's orientation, as read in the given layout (0: not read): good until a
        // later layout measures the ancestor again.
        uint32_t horizontalLayout = 0;
        bool horizontal = false;
    };
    SktResolvedEnds m_resolvedEnds;

    // The record a view already has for the relationship, without making one; null otherwise.
    static CktRelationshipMapViewCache* Find(CktRelationship* relationship, uint32_t viewIndex);
};

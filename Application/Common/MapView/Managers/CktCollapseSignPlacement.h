// Where a topic's collapse sign goes, from the topic's record and what its styles decide, so that
// a layout may keep those decisions from one pass to the next and place the sign alike.
#pragma once

#include "CktFloatPoint.h"
#include "CktTopicMapViewCache.h"
#include "EktTopicGrowth.h"

#include <cstdint>

// Stateless: the functions read the record and the Decisions handed in, so the record's rectangle,
// anchor, sizes and margins must be laid out before any call. Y grows downwards; the anchor's y is
// the bottom edge, and the top is that less the measured height.
class CktCollapseSignPlacement {
public:
    static constexpr uint32_t kSideLeft = 0;
    static constexpr uint32_t kSideRight = 1;
    static constexpr uint32_t kSideUp = 2;
    static constexpr uint32_t kSideDown = 3;
    // Half the collapse sign's size.
    static constexpr float kHalfSign = 1.5f;

    struct Decisions {
        uint32_t side = 0;
        uint32_t growth = 0;
        bool attachedAtBottom = false;
        // The offsets of a tree's line, read only for a tree.
        bool tree = false;
        // Distances inward from the topic rectangle's edges: fromLeft is read when the growth is
        // to the left, fromRight when it is to the right. With the left edge at 10 and fromLeft 4
        // the sign's centre gets x 14.
        float fromLeft = 0.0f;
        float fromRight = 0.0f;
    };

    static CktFloatPoint TopicCenterOf(const CktTopicMapViewCache* record)
    {
        const CktFloatRect& r = record->m_topicRect;
        return CktFloatPoint{r.GetMidX(), r.GetMidY()};
    }

    // The centre of the topic rectangle without its side extensions.
    static CktFloatPoint ContentCenterOf(const CktTopicMapViewCache* record)
    {
        // The second side extension lies on the left and the first on the right, so swapping them
        // moves the centre whenever they differ. From x 0 with width 100, left 20 and right 10,
        // the content spans 20 to 90 and its centre is 55.
        const float el = record->GetSecondSideExtension().width;
        const float er = record->GetFirstSideExtension().width;
        const CktFloatRect content(record->m_topicRect.GetMinX() + el, record->m_topicRect.GetMinY(),
                                   record->m_measuredSize.width - (el + er), record->m_measuredSize.height);
        return CktFloatPoint{content.GetMidX(), content.GetMidY()};
    }

    // The lower edge inside the structure margin, or else the middle of the content. With the
    // anchor at 50, height 30, top margin 4 and content height 20, the middle is 20 + 4 + 10 = 34.
    static float AttachmentY(const CktTopicMapViewCache* record, bool attachedAtBottom)
    {
        const float bottom = record->m_anchorPoint.y;
        if (attachedAtBottom)
            return bottom - record->m_structureMargins.bottom;
        const float top = bottom - record->m_measuredSize.height;
        return top + record->m_structureMargins.top + record->m_contentSize.height * 0.5f;
    }

    // Relies on the order of the growth values: those up to TopicGrowthLeftAndRight count as
    // horizontal, so a horizontal value added after it would be sent to CenterVertical.
    static CktFloatPoint Center(const CktTopicMapViewCache* record, const Decisions& decisions)
    {
        return decisions.growth <= TopicGrowthLeftAndRight ? CenterHorizontal(record, decisions) : CenterVertical(record, decisions);
    }

    static CktFloatPoint CenterHorizontal(const CktTopicMapViewCache* record, const Decisions& d)
    {
        const CktFloatRect& r = record->m_topicRect;
        const float bottom = record->m_anchorPoint.y;
        const float top = bottom - record->m_measuredSize.height;
        const float w = record->m_measuredSize.width;
        const uint32_t cs = d.side;
        const CktFloatPoint p = TopicCenterOf(record);
        const CktFloatPoint q = ContentCenterOf(record);
        float y = cs == kSideDown ? bottom - record->m_structureMargins.bottom
                  : cs == kSideUp ? top + record->m_structureMargins.top
                                  : AttachmentY(record, d.attachedAtBottom);
        float x = q.x;
        const bool aboveOnBothSides = d.growth == TopicGrowthLeftAndRight && cs == kSideUp;
        if (d.growth == TopicGrowthLeftAndRight)
            y += aboveOnBothSides ? -record->m_shapeMargins.top : record->m_shapeMargins.bottom;
        // Left and right signs lie just inside the measured width and ignore the tree offsets.
        // With centre 50 and width 40 the right sign is centred at 70 - 1.5 = 68.5.
        if (!aboveOnBothSides && (cs == kSideRight || cs == kSideLeft))
            return CktFloatPoint{cs == kSideRight ? p.x + w / 2.0f - kHalfSign : p.x - w / 2.0f + kHalfSign, y};
        if (d.tree) {
            if (d.growth == TopicGrowthLeft)
                x = r.GetMinX() + d.fromLeft;
            else if (d.growth == TopicGrowthRight)
                x = r.GetMaxX() - d.fromRight;
        }
        // Moves the sign half its size outwards, so that it touches the line at y instead of
        // straddling it.
        if (cs == kSideUp)
            y -= kHalfSign;
        else if (cs == kSideDown)
            y += kHalfSign;
        return CktFloatPoint{x, y};
    }

    // Here up and down signs stay inside the measured height, half a sign in from the edge,
    // whereas CenterHorizontal puts them outside the margin line. Left and right signs sit at the
    // middle of the content's height.
    static CktFloatPoint CenterVertical(const CktTopicMapViewCache* record, const Decisions& d)
    {
        const float h = record->m_measuredSize.height;
        const float w = record->m_measuredSize.width;
        const float top = record->m_anchorPoint.y - h;
        const float ym = top + record->m_structureMargins.top + record->m_contentSize.height / 2.0f;
        const CktFloatPoint p = TopicCenterOf(record);
        const CktFloatPoint q = ContentCenterOf(record);
        switch (d.side) {
        case kSideUp: return CktFloatPoint{q.x, p.y - h / 2.0f + kHalfSign};
        case kSideDown: return CktFloatPoint{q.x, p.y + h / 2.0f - kHalfSign};
        case kSideRight: return CktFloatPoint{p.x + w / 2.0f - kHalfSign, ym};
        case kSideLeft: return CktFloatPoint{p.x - w / 2.0f + kHalfSign, ym};
        default: return CktFloatPoint{};
        }
    }
};

// The layout record of one topic in one map view: every size and position the layout finds for
// the topic, kept for drawing, hit testing and editing. Lengths are millimetres of the map, y
// growing downwards. Fields marked "relative" are in content coordinates: x from the left edge of
// the content box, y from its bottom edge (content lies at negative y). Inline elements are
// anchored at their bottom-left corner, the indicators likewise but from the right edge of the
// shape bounds, the task-information and text-labels boxes at their top-left corner.
#pragma once

#include "CktTopicViewCache.h"

#include "CktFloatMargin.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"

#include <cstdint>

class CktRichTextCache;
class CktTopic;
class CktView;

class CktTopicMapViewCache : public CktTopicViewCache {
    DECLARE_RUNTIME_CLASS(CktTopicMapViewCache)
public:
    CktTopicMapViewCache(CktTopic* topic, CktView* view);
    ~CktTopicMapViewCache() override;
    CktTopicMapViewCache(const CktTopicMapViewCache&) = delete;
    CktTopicMapViewCache& operator=(const CktTopicMapViewCache&) = delete;

    // Made on the first call and kept; the record deletes it.
    CktRichTextCache* GetRichTextCache();

    // Anchor relative to the parent's anchor, along and across the growth, before arrangement.
    CktFloatPoint m_offsetFromParent;
    // Room taken outside the topic rectangle (the lower column).
    CktFloatMargin m_selectionMargins;
    // In the measure frame.
    CktFloatRect m_subTopicsRect;
    CktFloatRect m_topicWithCalloutsRect;
    CktFloatRect m_subtreeRect;
    // A corner of the bottom edge of the topic rectangle.
    CktFloatPoint m_anchorPoint;
    // Centre of the collapse sign; connection lines to the sub-topics start there.
    CktFloatPoint m_childConnectionPoint;
    CktFloatRect m_topicRect;
    CktFloatRect m_connectionRect;
    CktFloatRect m_outerRect;
    CktFloatSize m_measuredSize;
    CktFloatSize m_contentSize;
    // Right column (indicators, lower-column overhang); only its width adds to the measured width.
    CktFloatSize m_firstSideExtension;
    // Left area (business-data icon); only its width adds to the measured width.
    CktFloatSize m_secondSideExtension;
    CktFloatSize m_subtreeSize;
    CktFloatMargin m_structureMargins;
    CktFloatMargin m_shapeMargins;
    uint8_t m_offsetPlaced = 0;
    uint8_t m_textSizeDirty = 1;
    uint8_t m_contentDirty = 1;
    // Owned; null until GetRichTextCache.
    CktRichTextCache* m_pRichTextCache = nullptr;

    // Relative positions and sizes of the content elements.
    CktFloatPoint m_textPosition;
    CktFloatSize m_textSize;
    CktFloatPoint m_iconsPosition;
    CktFloatSize m_iconsSize;
    CktFloatPoint m_imagePosition;
    CktFloatSize m_imageSize;
    CktFloatPoint m_commentsIndicatorPosition;
    CktFloatSize m_commentsIndicatorSize;
    CktFloatPoint m_hyperlinkIndicatorPosition;
    CktFloatSize m_hyperlinkIndicatorSize;
    CktFloatPoint m_bookmarkIndicatorPosition;
    CktFloatSize m_bookmarkIndicatorSize;
    CktFloatPoint m_topicTagIndicatorPosition;
    CktFloatSize m_topicTagIndicatorSize;
    CktFloatPoint m_notesIndicatorPosition;
    CktFloatSize m_notesIndicatorSize;
    CktFloatPoint m_stampPosition;
    CktFloatSize m_stampSize;
    CktFloatPoint m_attachmentIndicatorPosition;
    CktFloatSize m_attachmentIndicatorSize;
    CktFloatPoint m_numberingPosition;
    CktFloatSize m_numberingSize;
    CktFloatPoint m_reminderIndicatorPosition;
    CktFloatSize m_reminderIndicatorSize;
    CktFloatRect m_businessDataIconRect;
    CktFloatPoint m_businessDataContainerPosition;
    CktFloatSize m_businessDataContainerSize;
    CktFloatSize m_attributeBoxNaturalSize;
    CktFloatPoint m_businessDataStripPosition;
    CktFloatSize m_businessDataStripSize;
    uint32_t m_lastTableRowShown = 0;
    uint32_t m_lastTableColumnShown = 0;
    // Top-left anchored.
    CktFloatRect m_taskInfoBoxRect;
    CktFloatRect m_textLabelsBoxRect;
    CktFloatPoint m_percentageIconPosition;
    CktFloatSize m_percentageIconSize;
    CktFloatPoint m_priorityIconPosition;
    CktFloatSize m_priorityIconSize;
    // The larger of the measured text width and the wrap width.
    float m_textExtentWidth = 0.0f;
    float m_wrapWidth = 0.0f;
    float m_minimumTextWidth = 0.0f;
    uint8_t m_useMinimumWidth = 0;
    // The topic lies before its parent's reference line.
    uint8_t m_above = 0;
    // Where along the parent's edge the connection line starts, 0 to 1.
    float m_connectionFraction = 0.0f;
    uint8_t m_businessDataWider = 0;
    uint8_t m_businessDataTaller = 0;
    CktFloatSize m_attributeBoxContentSize;

    // What a layout keeps to skip the subtrees that nothing changed in since the last one. A
    // stamp is the layout manager's current one while valid, 0 when something below changed.
    uint32_t m_measureStamp = 0;
    // The external-topic walk's answers: 1 for what hangs below the topic, 2 for its own flag.
    uint32_t m_markStamp = 0;
    uint8_t m_markedAny = 0;
    // The layout (counted modulo 256 by the layout manager) that last measured the topic.
    uint8_t m_measureLayout = 0;
    // The last arrangement of everything below the topic, without and with relationships: the
    // topic's anchor and rectangle it started from and what it gave.
    struct SktArrangedSubtree {
        CktFloatPoint anchor;
        CktFloatRect topicRect;
        CktFloatRect outerRect;
        // Where it put the topic's collapse sign.
        CktFloatPoint childConnectionPoint;
        uint32_t stamp = 0;
        uint8_t immediate = 0;
        // Relationships hang below, though this arrangement left them alone.
        uint8_t holdsRelationships = 0;
    };
    SktArrangedSubtree m_arranged[2];
    // Values the arrangement reads of the topic and its parent, as its last measure left them:
    // its side, and 1 the parent (or the topic without one) is horizontal, 2 the parent is
    // vertical, 4 the topic is collapsed; then which of the sub-topic reaches are known (1 below
    // and above, 2 left and right) and the reaches.
    uint32_t m_placementStamp = 0;
    uint8_t m_placementSide = 0;
    uint8_t m_placementFlags = 0;
    uint8_t m_reachKnown = 0;
    float m_subTopicReach[4] = {};
};

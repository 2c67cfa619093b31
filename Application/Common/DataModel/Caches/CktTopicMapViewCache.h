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

#include <cstddef>
#include <cstdint>
#include <cstring>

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

    // A layout makes one record per topic: they come from the small-block cells, which lie in
    // huge-page arenas, instead of the heap's pages.
    static void* operator new(size_t size);
    static void operator delete(void* memory) noexcept;

    // Made on the first call and kept inside the record.
    CktRichTextCache* GetRichTextCache();
    bool HasRichTextCache() const { return (m_arrangedFlags & kRichTextMade) != 0; }

    // Sizes, places, stamps and arrangements as a new record has them; the measure of the topic
    // (content, text, extensions, margins, the extras it set and the rich text) stays.
    void ForgetPlacement() override;

    // The one-byte fields sit together (the first two in the base's tail), leaving no holes.
    uint8_t m_offsetPlaced = 0;
    uint8_t m_textSizeDirty = 1;
    // Anchor relative to the parent's anchor, along and across the growth, before arrangement.
    CktFloatPoint m_offsetFromParent;
    // In the measure frame.
    CktFloatRect m_topicWithCalloutsRect;
    CktFloatRect m_subtreeRect;
    CktFloatSize GetSubtreeSize() const { return CktFloatSize{m_subtreeRect.width, m_subtreeRect.height}; }
    // A corner of the bottom edge of the topic rectangle.
    CktFloatPoint m_anchorPoint;
    // Centre of the collapse sign; connection lines to the sub-topics start there.
    CktFloatPoint m_childConnectionPoint;
    CktFloatRect m_topicRect;
    CktFloatRect m_connectionRect;
    CktFloatRect m_outerRect;
    CktFloatSize m_measuredSize;
    CktFloatSize m_contentSize;
    CktFloatMargin m_structureMargins;
    CktFloatMargin m_shapeMargins;
    uint8_t m_contentDirty = 1;
    // With MinimumTextWidth.
    uint8_t m_useMinimumWidth = 0;
    // The topic lies before its parent's reference line.
    uint8_t m_above = 0;
    // With m_markStamp.
    uint8_t m_markedAny = 0;

    // Relative positions and sizes of the content elements.
    CktFloatPoint m_textPosition;
    CktFloatSize m_textSize;
    CktFloatPoint m_iconsPosition;
    CktFloatSize m_iconsSize;
    CktFloatPoint m_imagePosition;

    // Where an indicator of no size stands: the start of the right column.
    static constexpr float kIndicatorStart = 1.0f;

// What few topics show: the stamp, the task icons, the numbering, the indicators, the business
// data, the lower column's boxes (relative, like the elements above), the room the lower column
// takes outside the topic rectangle, the right column (indicators, lower-column overhang) and
// the left area (business-data icon), of which only the widths add to the measured width, the
// image's size and the minimum text width. Each entry: type, name and what it reads as while
// the topic keeps none of them, which is where the layout puts an element of no size.
#define TL_TOPIC_RECORD_EXTRAS(X)                                        \
    X(CktFloatPoint, StampPosition, CktFloatPoint())                     \
    X(CktFloatSize, StampSize, CktFloatSize())                           \
    X(CktFloatPoint, PriorityIconPosition, m_iconsPosition)              \
    X(CktFloatSize, PriorityIconSize, CktFloatSize())                    \
    X(CktFloatPoint, PercentageIconPosition, m_iconsPosition)            \
    X(CktFloatSize, PercentageIconSize, CktFloatSize())                  \
    X(CktFloatPoint, NumberingPosition, m_textPosition)                  \
    X(CktFloatSize, NumberingSize, CktFloatSize())                       \
    X(CktFloatPoint, CommentsIndicatorPosition, IndicatorStart())        \
    X(CktFloatSize, CommentsIndicatorSize, CktFloatSize())               \
    X(CktFloatPoint, HyperlinkIndicatorPosition, IndicatorStart())       \
    X(CktFloatSize, HyperlinkIndicatorSize, CktFloatSize())              \
    X(CktFloatPoint, BookmarkIndicatorPosition, IndicatorStart())        \
    X(CktFloatSize, BookmarkIndicatorSize, CktFloatSize())               \
    X(CktFloatPoint, TopicTagIndicatorPosition, IndicatorStart())        \
    X(CktFloatSize, TopicTagIndicatorSize, CktFloatSize())               \
    X(CktFloatPoint, NotesIndicatorPosition, IndicatorStart())           \
    X(CktFloatSize, NotesIndicatorSize, CktFloatSize())                  \
    X(CktFloatPoint, AttachmentIndicatorPosition, IndicatorStart())      \
    X(CktFloatSize, AttachmentIndicatorSize, CktFloatSize())             \
    X(CktFloatPoint, ReminderIndicatorPosition, IndicatorStart())        \
    X(CktFloatSize, ReminderIndicatorSize, CktFloatSize())               \
    X(CktFloatRect, BusinessDataIconRect, CktFloatRect())                \
    X(CktFloatPoint, BusinessDataContainerPosition, m_iconsPosition)     \
    X(CktFloatSize, BusinessDataContainerSize, CktFloatSize())           \
    X(CktFloatSize, AttributeBoxNaturalSize, CktFloatSize())             \
    X(CktFloatPoint, BusinessDataStripPosition, m_iconsPosition)         \
    X(CktFloatSize, BusinessDataStripSize, CktFloatSize())               \
    X(uint32_t, LastTableRowShown, 0u)                                   \
    X(uint32_t, LastTableColumnShown, 0u)                                \
    X(CktFloatRect, TaskInfoBoxRect, CktFloatRect())                     \
    X(CktFloatRect, TextLabelsBoxRect, CktFloatRect())                   \
    X(uint8_t, BusinessDataWider, uint8_t(0))                            \
    X(uint8_t, BusinessDataTaller, uint8_t(0))                           \
    X(CktFloatSize, AttributeBoxContentSize, CktFloatSize())            \
    X(CktFloatMargin, SelectionMargins, CktFloatMargin())                \
    X(CktFloatSize, FirstSideExtension, CktFloatSize())                  \
    X(CktFloatSize, SecondSideExtension, CktFloatSize())                 \
    X(CktFloatSize, ImageSize, CktFloatSize())                           \
    X(float, MinimumTextWidth, 0.0f)

    // A value that differs, to the bit, from what the record reads without its extras makes
    // them; an equal one while there are none is kept by not storing it.
#define TL_TOPIC_RECORD_EXTRA_ACCESSORS(Type, Name, Default)                                    \
    Type Get##Name() const { return Extras() != nullptr ? Extras()->Name : Type(Default); }    \
    void Set##Name(const Type& value)                                                           \
    {                                                                                           \
        if (Extras() != nullptr || !SameBits(value, Type(Default)))                             \
            MakeExtras().Name = value;                                                          \
    }
    TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_ACCESSORS)
#undef TL_TOPIC_RECORD_EXTRA_ACCESSORS

    bool HasExtras() const { return Extras() != nullptr; }
    // Drops the extras when every value in them reads the same without them.
    void DropExtrasWhenUnused();
    // The larger of the measured text width and the wrap width.
    float m_textExtentWidth = 0.0f;
    float m_wrapWidth = 0.0f;
    // Where along the parent's edge the connection line starts, 0 to 1.
    float m_connectionFraction = 0.0f;

    // What a layout keeps to skip the subtrees that nothing changed in since the last one. A
    // stamp is the layout manager's current one while valid, 0 when something below changed.
    uint32_t m_measureStamp = 0;
    // The external-topic walk's answers: 1 for what hangs below the topic, 2 for its own flag.
    uint32_t m_markStamp = 0;
    // The layout (counted by the layout manager) that last measured the topic.
    uint32_t m_measureLayout = 0;
    // The last arrangement of everything below the topic, without and with relationships: the
    // topic's anchor and rectangle it started from and what it gave.
    struct SktArrangedPlace {
        CktFloatPoint anchor;
        CktFloatRect topicRect;
        CktFloatRect outerRect;
        // Where it put the topic's collapse sign.
        CktFloatPoint childConnectionPoint;
    };
    struct SktArrangedSubtree : SktArrangedPlace {
        uint32_t stamp = 0;
        uint8_t immediate = 0;
        // Relationships hang below, though this arrangement left them alone.
        uint8_t holdsRelationships = 0;
    };
    uint32_t GetArrangedStamp(bool relationships) const { return relationships ? m_arrangedStamp : m_firstArrangedStamp; }
    SktArrangedSubtree GetArranged(bool relationships) const
    {
        SktArrangedSubtree arranged;
        static_cast<SktArrangedPlace&>(arranged) =
            !relationships && (m_arrangedFlags & kFirstPlaceApart) != 0 ? m_pBranch->firstPlace : m_arrangedPlace;
        const unsigned flags = relationships ? m_arrangedFlags : m_arrangedFlags >> 2u;
        arranged.stamp = GetArrangedStamp(relationships);
        arranged.immediate = static_cast<uint8_t>(flags & 1u);
        arranged.holdsRelationships = static_cast<uint8_t>((flags >> 1u) & 1u);
        return arranged;
    }
    // The first pass's arrangement (without relationships); the one with relationships becomes
    // the same, with the stamp given.
    void SetFirstArranged(const SktArrangedSubtree& arranged, uint32_t stampWithRelationships)
    {
        m_arrangedPlace = arranged;
        m_arrangedStamp = stampWithRelationships;
        m_firstArrangedStamp = arranged.stamp;
        const unsigned flags = ArrangedFlags(arranged);
        m_arrangedFlags = static_cast<uint8_t>((m_arrangedFlags & kRichTextMade) | flags | flags << 2u);
    }
    void SetArrangedWithRelationships(const SktArrangedSubtree& arranged)
    {
        // The first pass's place moves to the branch before the place it shares changes.
        if ((m_arrangedFlags & kFirstPlaceApart) == 0 && !SamePlaceBits(arranged, m_arrangedPlace)) {
            MakeBranch().firstPlace = m_arrangedPlace;
            m_arrangedFlags |= kFirstPlaceApart;
        }
        m_arrangedPlace = arranged;
        m_arrangedStamp = arranged.stamp;
        m_arrangedFlags = static_cast<uint8_t>((m_arrangedFlags & ~3u) | ArrangedFlags(arranged));
    }
    void ClearArrangedStamps()
    {
        m_arrangedStamp = 0;
        m_firstArrangedStamp = 0;
    }

    // The stacks of the sub-topics and their reaches (below, above, left, right): zero for a
    // topic without shown sub-topics, which keeps none of them.
    CktFloatRect GetSubTopicsRect() const { return m_pBranch != nullptr ? m_pBranch->subTopicsRect : CktFloatRect(); }
    void SetSubTopicsRect(const CktFloatRect& rect)
    {
        if (m_pBranch != nullptr || !SameBits(rect, CktFloatRect()))
            MakeBranch().subTopicsRect = rect;
    }
    float GetSubTopicReach(size_t index) const { return m_pBranch != nullptr ? m_pBranch->subTopicReach[index] : 0.0f; }
    void SetSubTopicReach(size_t index, float reach)
    {
        if (m_pBranch != nullptr || !SameBits(reach, 0.0f))
            MakeBranch().subTopicReach[index] = reach;
    }
    bool HasBranch() const { return m_pBranch != nullptr; }

private:
    // The place of the arrangement with relationships, its stamp and the first pass's.
    SktArrangedPlace m_arrangedPlace;
    uint32_t m_arrangedStamp = 0;
    uint32_t m_firstArrangedStamp = 0;

public:
    // Values the arrangement reads of the topic and its parent, as its last measure left them:
    // its side, and 1 the parent (or the topic without one) is horizontal, 2 the parent is
    // vertical, 4 the topic is collapsed; then which of the sub-topic reaches are known (1 below
    // and above, 2 left and right).
    uint32_t m_placementStamp = 0;
    uint8_t m_placementSide = 0;
    uint8_t m_placementFlags = 0;
    uint8_t m_reachKnown = 0;

private:
    // 1 and 2: the arrangement with relationships was immediate and holds relationships; 4 and 8
    // the same of the first pass's; kFirstPlaceApart, kRichTextMade.
    uint8_t m_arrangedFlags = 0;
    // The first pass's place is the branch's, not the one with relationships.
    static constexpr uint8_t kFirstPlaceApart = 16;
    static constexpr uint8_t kRichTextMade = 32;

    // What topics with shown sub-topics, whose first arrangement differs from the one with
    // relationships, or that show any of the extras keep.
    struct SktExtras;
    struct SktBranch {
        CktFloatRect subTopicsRect;
        float subTopicReach[4] = {};
        SktArrangedPlace firstPlace;
        // Owned; null while the topic shows none of the extras.
        SktExtras* extras = nullptr;
    };
    const SktExtras* Extras() const { return m_pBranch != nullptr ? m_pBranch->extras : nullptr; }
    SktBranch& MakeBranch();
    // Word by word, which the compiler keeps inline.
    static bool SamePlaceBits(const SktArrangedPlace& a, const SktArrangedPlace& b)
    {
        static_assert(sizeof(SktArrangedPlace) % sizeof(uint64_t) == 0);
        uint64_t x[sizeof(SktArrangedPlace) / sizeof(uint64_t)];
        uint64_t y[sizeof(SktArrangedPlace) / sizeof(uint64_t)];
        std::memcpy(x, &a, sizeof(x));
        std::memcpy(y, &b, sizeof(y));
        uint64_t differ = 0;
        for (size_t i = 0; i < sizeof(x) / sizeof(uint64_t); ++i)
            differ |= x[i] ^ y[i];
        return differ == 0;
    }
    static unsigned ArrangedFlags(const SktArrangedSubtree& arranged)
    {
        return (arranged.immediate != 0 ? 1u : 0u) | (arranged.holdsRelationships != 0 ? 2u : 0u);
    }

private:
    struct SktExtras {
#define TL_TOPIC_RECORD_EXTRA_FIELD(Type, Name, Default) Type Name = Type();
        TL_TOPIC_RECORD_EXTRAS(TL_TOPIC_RECORD_EXTRA_FIELD)
#undef TL_TOPIC_RECORD_EXTRA_FIELD
    };

    static CktFloatPoint IndicatorStart() { return CktFloatPoint{kIndicatorStart, 0.0f}; }
    template <class TValue>
    static bool SameBits(const TValue& a, const TValue& b)
    {
        return std::memcmp(&a, &b, sizeof(TValue)) == 0;
    }
    // Made with every value as read without it.
    SktExtras& MakeExtras();

    // Owned; null while the topic keeps none of them.
    SktBranch* m_pBranch = nullptr;
    // The rich-text cache, made in place by GetRichTextCache (its size is checked where it is
    // made): one block per topic less.
    static constexpr size_t kRichTextCacheSize = 40;
    alignas(8) unsigned char m_richTextCache[kRichTextCacheSize];
};

// The state of one view as a whole: the filter options, what the view hides beside the
// document's own visibility style, and the number of topics hidden in it.
#pragma once

#include "CktCache.h"
#include "CktTopicIterator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class CktTopic;
class CktView;

enum EktViewHiding : int {
    kViewHideRelationships = 0,
    kViewHideCalloutFloatingTopics,
    kViewHideLabelFloatingTopics,
    kViewHideIcons,
    kViewHideBookmarkIcons,
    kViewHideTopicTags,
    kViewHideHyperlinkIcons,
    kViewHideNotesIcons,
    kViewHideTaskInformation,
    kViewHideImages,
    kViewHideTicklerIcons,
    kViewHideAttachmentIcons,
    kViewHideTextLabelMarkers,
    kViewHideTextLabelGroupName,
    kViewHideControlStrip,
    kViewHidingCount
};

class CktViewCache : public CktCache {
    DECLARE_RUNTIME_CLASS(CktViewCache)
public:
    explicit CktViewCache(CktView* view);
    ~CktViewCache() override;

    CktView* GetView() const { return m_pView; }

    bool GetFirstFilterOption() const { return m_filterOption1 != 0; }
    void SetFirstFilterOption(bool value) { m_filterOption1 = value ? 1 : 0; }
    bool GetSecondFilterOption() const { return m_filterOption2 != 0; }
    void SetSecondFilterOption(bool value) { m_filterOption2 = value ? 1 : 0; }

    bool IsHidden(EktViewHiding what) const { return m_hidden[what] != 0; }
    void SetHidden(EktViewHiding what, bool hidden) { m_hidden[what] = hidden ? 1 : 0; }
    // One bit a hiding, set for those on.
    uint32_t GetHidingMask() const;

    // The last walk of the next-topic command, with what it was worked out for; it holds while
    // the document's visibility serial and the view's hiding stay as they were. The walks of the
    // central topic's branches hold while nothing in them changed.
    struct SktKeptTopicWalk {
        uint64_t visibilitySerial = 0;
        uint32_t hiding = 0;
        uint32_t mode = 0;
        CktTopic* first = nullptr;
        std::shared_ptr<const CktTopicIterator::Entries> entries;
        CktTopicIterator::Branches branches;
    };
    SktKeptTopicWalk& GetKeptTopicWalk() { return m_keptTopicWalk; }

    // The topics the last find met in order, the main tree's and the floating trees', with what
    // they were gathered for (the scope and options folded into a key); they hold while the
    // document's serial and the view's hiding stay as they were: the visibility serial with
    // collapsing heeded, the depth serial with it ignored.
    struct SktKeptFindOrder {
        uint64_t serial = 0;
        uint32_t hiding = 0;
        uint32_t key = 0;
        std::shared_ptr<const std::vector<CktTopic*>> main;
        std::shared_ptr<const std::vector<CktTopic*>> floating;
    };
    SktKeptFindOrder& GetKeptFindOrder() { return m_keptFindOrder; }

    // The depth of a topic's shown subtree, measured once and kept while the view's hiding and
    // the serial it depends on stay as they were: the visibility serial with collapsing heeded,
    // the depth serial with it ignored. The measure answers both depths (collapsing heeded,
    // collapsing ignored), or with shownOnly the first alone: asked when the second is kept.
    int32_t GetKeptSubtreeDepth(const CktTopic* topic, bool ignoreCollapsed, uint64_t visibilitySerial, uint64_t depthSerial,
                                const std::function<std::pair<int32_t, int32_t>(bool shownOnly)>& measure);
    // The subtree depths measured so far by every view.
    static uint64_t GetMeasuredDepthCount() { return s_measuredDepths; }

    // Publishes a cache change (not affecting the layout) through the document.
    void NotifyModified();

    // The topics whose visibility in this view is hidden; counted again whenever a topic was
    // added or removed or a visibility changed since the last count.
    bool HasHiddenTopics();
    int32_t GetHiddenTopicCount();

protected:
    void UpdateHiddenTopicCount();

    CktView* m_pView;
    uint8_t m_filterOption1 = 1;
    uint8_t m_filterOption2 = 1;
    uint8_t m_hidden[kViewHidingCount] = {};
    int32_t m_hiddenTopicCount = 0;
    uint64_t m_hiddenTopicCountSerial = 0;
    bool m_hiddenTopicsCounted = false;
    SktKeptTopicWalk m_keptTopicWalk;
    SktKeptFindOrder m_keptFindOrder;
    std::unordered_map<const CktTopic*, int32_t> m_keptDepths[2];
    static uint64_t s_measuredDepths;
    uint64_t m_keptDepthsSerial[2] = {};
    uint32_t m_keptDepthsHiding[2] = {};
};

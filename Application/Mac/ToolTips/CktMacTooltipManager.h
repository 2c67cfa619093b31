// The tooltips of one map view. Each layout pass registers its topics, and the roots of the
// subtrees it kept whole; the manager then holds one rectangle for each small part of each topic
// (marker icons, task markers, task information, text labels and the indicators), taken from the
// topics' final places when first asked for. A point is looked up among the topics whose outer
// rectangle holds it alone, found through bands of the map's height. When the window asks for the text at a point inside one, it hit-tests
// the map, fills the tooltip content for what was hit and answers its plain text.
#pragma once

#include "CString.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktTooltipManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CktDocument;
class CktHitTestResult;
class CktMapViewController;
class CktToolTip;
class CktTopic;

class CktMacTooltipManager : public CktTooltipManager {
public:
    // The kinds of tooltip, told from what the hit test found.
    enum : int32_t {
        kNone = -1,
        kHyperlink = 3000,
        kNotes = 3002,
        kIconOrTask = 3004,
        kComments = 3012,
        kBookmark = 3014,
        kTopicTag = 3016,
        kAttachments = 3018,
        kTextLabels = 3020,
    };

    CktMacTooltipManager(CktDocument* document, CktMapViewController* host);
    ~CktMacTooltipManager() override;
    CktMacTooltipManager(const CktMacTooltipManager&) = delete;
    CktMacTooltipManager& operator=(const CktMacTooltipManager&) = delete;

    void RemoveAllTooltips() override;
    void RegisterTopicTooltips(CktTopic* topic) override;
    bool RegisterKeptSubtree(CktTopic* topic) override;

    // The rectangles of the registered topics, in map millimetres, in the order the topics were
    // registered; a pending layout runs first.
    const std::vector<CktFloatRect>& GetToolTipRects();
    // The last rectangle that holds the point; false when none does.
    bool FindToolTipRect(const CktFloatPoint& point, CktFloatRect& rect);
    // The text for a map point; empty when the point shows no tooltip.
    CString GetToolTipText(const CktFloatPoint& point);
    // The kind for a hit on the topic; also notes the part code and whether a task was hit.
    int32_t GetToolTipKind(CktTopic* topic, const CktHitTestResult& hit);
    bool IsTaskHit() const { return m_isTask; }
    // How many registered outer rectangles the point look-ups have tested so far.
    uint64_t GetOuterRectsTested() const { return m_outerRectsTested; }
    uint32_t GetPartCode() const { return m_part; }

private:
    // The registered topics in order, kept subtrees walked; with a point, only the topics and
    // subtrees whose outer rectangle holds it (the drawing culls a topic by that rectangle too).
    void ForEachTopic(const CktFloatPoint* point, const std::function<void(CktTopic*)>& take);
    bool OuterHolds(CktTopic* topic, const CktFloatPoint& point);
    void TakeOuterRects();
    size_t BandOf(float y) const;
    // The registered indices whose outer rectangle may hold the point, in order.
    void ForEachNear(const CktFloatPoint& point, const std::function<void(size_t)>& take);
    void AddTopicRects(CktTopic* topic, std::vector<CktFloatRect>& rects);
    void Fill(int32_t kind, CktTopic* topic);
    void FillHyperlink(CktTopic* topic);
    void FillNotes(CktTopic* topic);
    void FillIconOrTask(CktTopic* topic);
    void FillBookmark(CktTopic* topic);
    void FillTopicTag(CktTopic* topic);
    void FillAttachments(CktTopic* topic);
    void FillTextLabels(CktTopic* topic);

    CktMapViewController* m_pHost;
    CktDocument* m_pDocument;
    bool m_isTask = false;
    std::unique_ptr<CktToolTip> m_content;
    uint32_t m_part = 0;
    // The topics of the last layout pass (subtree: a kept subtree's root); valid until the next
    // one, which any change of the map's topics makes pending.
    struct SktRegistered {
        CktTopic* topic;
        bool subtree;
    };
    std::vector<SktRegistered> m_topics;
    std::vector<CktFloatRect> m_rects;
    bool m_rectsMade = true;
    // The outer rectangle of each registered topic, taken at the first look-up after a pass: a
    // point is looked up by every query the window makes, each key included.
    std::vector<CktFloatRect> m_outerRects;
    bool m_outerRectsTaken = false;
    // The map's height cut into equal bands, each listing in order the registered indices whose
    // outer rectangle reaches into it; a rectangle over many bands (a large subtree's) is listed
    // once among the tall ones instead.
    double m_bandsTop = 0.0;
    double m_bandsScale = 0.0;
    std::vector<uint32_t> m_bandStarts;
    std::vector<uint32_t> m_bandIndices;
    std::vector<uint32_t> m_tallIndices;
    uint64_t m_outerRectsTested = 0;
};

/*
 * Turns the topics registered by a layout pass into tooltip rectangles, and a map point into
 * tooltip text. Registration stores only pointers and marks the derived data stale; the rectangles
 * and the band index over the topics' outer rectangles are built at the first request after it. A
 * rectangle look-up runs a pending layout, then searches the full list if that is made, or else
 * measures just the topics around the point. Text takes another path: hit test, kind, then a Fill
 * method that loads m_content, whose plain text is taken out, which empties it for the next query.
 */
#include "CktMacTooltipManager.h"

#include "CTime.h"
#include "CktAppDataModelUtilities.h"
#include "CktAttachmentCommands.h"
#include "CktAttachmentDataProperty.h"
#include "CktAttachmentGroupProperty.h"
#include "CktBookmarkProperty.h"
#include "CktCommentsProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktGraphicsImage.h"
#include "CktHitTestResult.h"
#include "CktHyperlink.h"
#include "CktHyperlinkCache.h"
#include "CktHyperlinkProperty.h"
#include "CktIconMarker.h"
#include "CktIconsProperty.h"
#include "CktInsertBookmarkCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewTopicManager.h"
#include "CktMarkerUtilities.h"
#include "CktMarkersSetGroupProperty.h"
#include "CktNameProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktNotesXhtmlDataProperty.h"
#include "CktStockImages.h"
#include "CktStringUtilities.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkerCollection.h"
#include "CktTextLabelMarkersSet.h"
#include "CktTextLabelMarkersSetCollection.h"
#include "CktTextLabelsProperty.h"
#include "CktToggleTopicTagCommand.h"
#include "CktToolTip.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <cmath>

namespace CktMacTooltipManagerDetail {
// Room between two marker icons.
constexpr float kIconGap = 0.2f;

// A size with either side zero counts as nothing to show; both sides must be non-zero.
bool IsNonZero(const CktFloatSize& size)
{
    return size.width != 0.0f && size.height != 0.0f;
}

// An element anchored at its bottom-left corner, relative to the origin.
CktFloatRect BottomAnchored(const CktFloatPoint& origin, const CktFloatPoint& position, const CktFloatSize& size)
{
    // Map y grows downwards, so the height is subtracted to get from the bottom edge to the top:
    // origin y 20, position y 5 and height 4 give a rectangle from 21 to 25.
    return CktFloatRect(origin.x + position.x, origin.y + position.y - size.height, size.width, size.height);
}

// A float byte count as an unsigned 32-bit number: negative as 0, too large as the largest.
uint64_t ClampedSize(float size)
{
    // Written as a negated comparison so that a NaN also gives 0; size <= 0 would let it through
    // to the cast.
    if (!(size > 0.0f))
        return 0;
    // The limit is 2^32 because a float cannot hold 4294967295 exactly. Values from there on would
    // not fit 32 bits, so they take the largest number instead.
    if (size >= 4294967296.0f)
        return 4294967295u;
    return static_cast<uint64_t>(size);
}
}  // namespace CktMacTooltipManagerDetail

CktMacTooltipManager::CktMacTooltipManager(CktDocument* document, CktMapViewController* host)
    : m_pHost(host), m_pDocument(document), m_content(std::make_unique<CktToolTip>())
{
}

CktMacTooltipManager::~CktMacTooltipManager() = default;

void CktMacTooltipManager::RemoveAllTooltips()
{
    m_topics.clear();
    m_rects.clear();
    // With no topics the empty list is already the right one, so it counts as made. The first
    // registration clears the flag again.
    m_rectsMade = true;
    m_outerRects.clear();
    m_outerRectsTaken = false;
}

void CktMacTooltipManager::RegisterTopicTooltips(CktTopic* topic)
{
    // The arrangement may still move the topic: its parts are measured when asked for.
    if (topic != nullptr) {
        // Both derived sets go stale with each new entry: m_outerRects runs index for index with
        // m_topics, and the bands hold those same indices.
        m_topics.push_back({topic, false});
        m_rectsMade = false;
        m_outerRectsTaken = false;
    }
}

bool CktMacTooltipManager::RegisterKeptSubtree(CktTopic* topic)
{
    if (topic != nullptr) {
        // Only the root is kept here. Its topics are found later, when ForEachTopic has the layout
        // manager walk the subtree.
        m_topics.push_back({topic, true});
        m_rectsMade = false;
        m_outerRectsTaken = false;
    }
    return true;
}

namespace CktMacTooltipManagerDetail {
// Takes the topics of a kept subtree as the layout walks it.
class CktKeptSubtreeTooltips : public CktTooltipManager {
public:
    // Both functions are held by reference, so they must outlive this object. Callers need named
    // std::function variables: a lambda passed directly would become a temporary that is gone
    // before the walk starts.
    CktKeptSubtreeTooltips(const std::function<void(CktTopic*)>& take, const std::function<bool(CktTopic*)>& wants)
        : m_take(take), m_wants(wants)
    {
    }
    // The walk keeps no list of its own, so there is nothing to clear; the manager's registered
    // topics must stay untouched while it runs.
    void RemoveAllTooltips() override {}
    void RegisterTopicTooltips(CktTopic* topic) override { m_take(topic); }
    bool WantsSubtree(CktTopic* topic) override { return m_wants(topic); }

private:
    const std::function<void(CktTopic*)>& m_take;
    const std::function<bool(CktTopic*)>& m_wants;
};
}  // namespace CktMacTooltipManagerDetail

bool CktMacTooltipManager::OuterHolds(CktTopic* topic, const CktFloatPoint& point)
{
    // Reads the topic's rectangle from the view cache on each call, unlike ForEachNear, which
    // tests the copies in m_outerRects. Needs a host; ForEachTopic has checked for one before this
    // can be reached.
    return m_pHost->GetTopicViewCache(topic)->m_outerRect.ContainsPoint(point);
}

void CktMacTooltipManager::ForEachTopic(const CktFloatPoint* point, const std::function<void(CktTopic*)>& take)
{
    if (m_pHost == nullptr)
        return;
    // Without a point every topic is wanted. With one, the same test serves twice: WantsSubtree
    // uses it to decide on a whole subtree, and the take function below uses it for the single
    // topic.
    const std::function<bool(CktTopic*)> wants = [&](CktTopic* topic) { return point == nullptr || OuterHolds(topic, *point); };
    const std::function<void(CktTopic*)> below = [&](CktTopic* topic) {
        if (wants(topic))
            take(topic);
    };
    // From here the layout manager's walk reports back through this object: RegisterTopicTooltips
    // ends in take, WantsSubtree in the test above.
    CktMacTooltipManagerDetail::CktKeptSubtreeTooltips walk(below, wants);
    CktMapViewLayoutManager* layout = m_pHost->GetLayoutManager();
    const auto takeAt = [&](size_t index) {
        // A single topic is taken without a further test, since ForEachNear has already tested its
        // outer rectangle when there is a point. For a kept subtree that test covered only the
        // root, so the topics below it are tested during the walk.
        const SktRegistered& registered = m_topics[index];
        if (!registered.subtree)
            take(registered.topic);
        else if (layout != nullptr)
            layout->RegisterSubtreeTooltips(&walk, registered.topic);
    };
    // With a point, only the indices that the bands offer are visited; without one, all of them in
    // registered order. Both ways keep that order, on which the choice of the last matching
    // rectangle in FindToolTipRect rests.
    if (point != nullptr) {
        ForEachNear(*point, takeAt);
        return;
    }
    for (size_t index = 0; index < m_topics.size(); ++index)
        takeAt(index);
}

size_t CktMacTooltipManager::BandOf(float y) const
{
    // The band is the distance from the top times the bands per unit of height. With top 0, bottom
    // 200 and 10 bands the scale is 0.05, so y = 30 gives 1.5 and thus band 1, while y = 200 gives
    // 10 and is held to the last band, 9.
    const double band = std::floor((static_cast<double>(y) - m_bandsTop) * m_bandsScale);
    // m_bandStarts has two entries more than there are bands, so its size less 3 is the last
    // band's index. TakeOuterRects must have sized it first: on an empty vector the unsigned
    // subtraction would wrap.
    const double last = static_cast<double>(m_bandStarts.size() - 3);
    // Also a NaN comes out as the first band.
    return band > 0.0 ? static_cast<size_t>(std::min(band, last)) : 0;
}

void CktMacTooltipManager::TakeOuterRects()
{
    // One rectangle is pushed for each registered topic, even a non-finite one, because the
    // position in this list is the index into m_topics.
    m_outerRects.clear();
    m_outerRects.reserve(m_topics.size());
    float top = 0.0f, bottom = 0.0f;
    for (const SktRegistered& registered : m_topics) {
        const CktFloatRect& outer = m_pHost->GetTopicViewCache(registered.topic)->m_outerRect;
        // Only finite edges may widen the range; an infinite one would make the scale useless for
        // all the other rectangles.
        if (std::isfinite(outer.GetMinY()) && std::isfinite(outer.GetMaxY())) {
            top = m_outerRects.empty() ? outer.GetMinY() : std::min(top, outer.GetMinY());
            bottom = m_outerRects.empty() ? outer.GetMaxY() : std::max(bottom, outer.GetMaxY());
        }
        m_outerRects.push_back(outer);
    }
    m_outerRectsTaken = true;
    // About a few rectangles a band; a rectangle over more bands than this is a tall one.
    constexpr size_t kPerBand = 4;
    constexpr size_t kMostBands = 8;
    // At least one band, so that BandOf has a valid last band even with few or no topics. 40
    // topics give 10 bands, 3 topics give 1.
    const size_t bands = std::max<size_t>(1, m_outerRects.size() / kPerBand);
    m_bandsTop = top;
    // When all the rectangles share one y or there are none, the scale is 0 and everything falls
    // into band 0, without a division by zero.
    m_bandsScale = bottom > top ? static_cast<double>(bands) / (static_cast<double>(bottom) - top) : 0.0;
    // The two spare entries let the counts be turned into offsets in place, with no second array.
    // The steps below are a counting sort and must stay in this order: count, sum up, fill.
    m_bandStarts.assign(bands + 2, 0);
    m_tallIndices.clear();
    // Gives the bands a rectangle reaches into, both ends included, or false if it belongs to the
    // tall list: one over more than 8 bands, or one with a non-finite edge, which has no usable
    // band. The counting and the filling loop must get the same answer for each rectangle, or the
    // offsets would be wrong.
    const auto spanOf = [&](const CktFloatRect& outer, size_t& first, size_t& last) {
        if (!std::isfinite(outer.GetMinY()) || !std::isfinite(outer.GetMaxY()))
            return false;
        first = BandOf(outer.GetMinY());
        last = BandOf(outer.GetMaxY());
        return last - first < kMostBands;
    };
    size_t first = 0, last = 0;
    // Counts go two places up: the entries of band b are counted at b + 2. With two rectangles in
    // band 0 and one in band 1 the array becomes 0, 0, 2, 1.
    for (const CktFloatRect& outer : m_outerRects)
        if (spanOf(outer, first, last))
            for (size_t band = first; band <= last; ++band)
                ++m_bandStarts[band + 2];
    // After the sums, entry b + 1 is where band b begins and the last entry is the total: 0, 0, 2,
    // 3 in the same example.
    for (size_t band = 2; band < m_bandStarts.size(); ++band)
        m_bandStarts[band] += m_bandStarts[band - 1];
    m_bandIndices.assign(m_bandStarts.back(), 0);
    for (size_t index = 0; index < m_outerRects.size(); ++index) {
        if (!spanOf(m_outerRects[index], first, last)) {
            // Indices are added in rising order here and in the bands below. ForEachNear merges
            // the two kinds of list and needs both sorted.
            m_tallIndices.push_back(static_cast<uint32_t>(index));
            continue;
        }
        // Each write moves the entry at b + 1 from the start of band b to its end. The example
        // ends as 0, 2, 3, 3: now band b runs from entry b up to entry b + 1, as ForEachNear reads
        // it.
        for (size_t band = first; band <= last; ++band)
            m_bandIndices[m_bandStarts[band + 1]++] = static_cast<uint32_t>(index);
    }
}

void CktMacTooltipManager::ForEachNear(const CktFloatPoint& point, const std::function<void(size_t)>& take)
{
    if (!m_outerRectsTaken)
        TakeOuterRects();
    // A point above or below all the bands is held to the first or last one. That is harmless, as
    // each candidate is still tested against its own rectangle.
    const size_t band = BandOf(point.y);
    const uint32_t* near = m_bandIndices.data() + m_bandStarts[band];
    const uint32_t* nearEnd = m_bandIndices.data() + m_bandStarts[band + 1];
    auto tall = m_tallIndices.begin();
    // Both lists run in the registered order: merged, the topics come in that order.
    while (near != nearEnd || tall != m_tallIndices.end()) {
        // Takes the smaller head of the two lists, or whatever is left once one has run out. Band
        // list 1, 4 and tall list 0, 3 give 0, 1, 3, 4. A rectangle is in the bands or among the
        // tall ones, not both, so no index comes twice.
        const bool fromTall = near == nearEnd || (tall != m_tallIndices.end() && *tall < *near);
        const size_t index = fromTall ? *tall++ : *near++;
        // Counts candidates tested, whether or not they hold the point. It is not reset by a new
        // layout pass.
        ++m_outerRectsTested;
        if (m_outerRects[index].ContainsPoint(point))
            take(index);
    }
}

const std::vector<CktFloatRect>& CktMacTooltipManager::GetToolTipRects()
{
    // The layout has to come before the flag is looked at: the pass clears and registers topics
    // anew, which is what marks the rectangles as stale.
    if (m_pHost != nullptr && m_pHost->IsLayoutNeeded())
        m_pHost->Layout();
    if (!m_rectsMade) {
        m_rects.clear();
        ForEachTopic(nullptr, [this](CktTopic* topic) { AddTopicRects(topic, m_rects); });
        m_rectsMade = true;
    }
    // This refers to the member itself, so the contents change under the caller when the topics
    // are cleared or the list is made again.
    return m_rects;
}

void CktMacTooltipManager::AddTopicRects(CktTopic* topic, std::vector<CktFloatRect>& rects)
{
    using namespace CktMacTooltipManagerDetail;
    // A topic without a view cache has no measured places and adds no rectangles.
    CktTopicMapViewCache* record = m_pHost != nullptr ? m_pHost->GetTopicViewCache(topic) : nullptr;
    if (record == nullptr)
        return;
    // The last filter for all the parts below: a rectangle without area never enters the list.
    const auto AddRect = [&rects](const CktFloatRect& rect) {
        if (rect.width != 0.0f && rect.height != 0.0f)
            rects.push_back(rect);
    };
    CktMapViewTopicManager* layout = m_pHost->GetTopicManager();
    // Marker icons, task information and text labels are placed relative to the text origin; the
    // indicators further down have an anchor of their own.
    const CktFloatPoint origin = layout->GetTextOrigin(topic);

    if (IsNonZero(record->GetPriorityIconSize()))
        AddRect(BottomAnchored(origin, record->GetPriorityIconPosition(), record->GetPriorityIconSize()));
    if (IsNonZero(record->GetPercentageIconSize()))
        AddRect(BottomAnchored(origin, record->GetPercentageIconPosition(), record->GetPercentageIconSize()));

    CktIconsProperty* icons = topic->FindIconsProperty();
    const uint32_t count = icons != nullptr ? icons->GetIconsCount() : 0;
    const CktFloatSize icon = CktMapViewMetrics::GetIconSize();
    // The cache holds the place of the first icon only; the others follow to its right. With icons
    // 5 wide, the third starts 2 * (5 + 0.2) = 10.4 further on.
    if (count > 0 && IsNonZero(icon)) {
        CktFloatPoint position = record->m_iconsPosition;
        for (uint32_t i = 0; i < count; ++i) {
            AddRect(BottomAnchored(origin, position, icon));
            position.x += icon.width + kIconGap;
        }
    }

    // These boxes are stored with their top-left corner, so unlike the icons they are moved by the
    // origin without taking off the height.
    const auto box = [&](const CktFloatRect& stored) {
        if (IsNonZero(CktFloatSize{stored.width, stored.height}))
            AddRect(CktFloatRect(origin.x + stored.x, origin.y + stored.y, stored.width, stored.height));
    };
    if (layout->HasVisibleTaskInfo(topic))
        box(record->GetTaskInfoBoxRect());
    if (layout->HasVisibleTextLabels(topic))
        box(record->GetTextLabelsBoxRect());

    const CktFloatPoint anchor = layout->GetIndicatorAnchor(topic);
    // Needs both the content in the topic and a measured size in the cache; either one alone gives
    // no rectangle.
    const auto indicator = [&](bool present, const CktFloatPoint& position, const CktFloatSize& size) {
        if (present && IsNonZero(size))
            AddRect(BottomAnchored(anchor, position, size));
    };
    CktHyperlinkProperty* hyperlink = topic->FindHyperlinkProperty();
    indicator(hyperlink != nullptr && !hyperlink->IsEmpty(), record->GetHyperlinkIndicatorPosition(), record->GetHyperlinkIndicatorSize());
    CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
    indicator(bookmark != nullptr && !bookmark->IsEmpty(), record->GetBookmarkIndicatorPosition(), record->GetBookmarkIndicatorSize());
    indicator(topic->HasTopicTag(), record->GetTopicTagIndicatorPosition(), record->GetTopicTagIndicatorSize());
    CktCommentsProperty* comments = topic->FindCommentsProperty();
    indicator(comments != nullptr && !comments->IsEmpty(), record->GetCommentsIndicatorPosition(), record->GetCommentsIndicatorSize());
    CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
    indicator(notes != nullptr && !notes->IsEmpty(), record->GetNotesIndicatorPosition(), record->GetNotesIndicatorSize());
    CktAttachmentGroupProperty* attachments = topic->FindAttachmentGroupProperty();
    indicator(attachments != nullptr && !attachments->IsEmpty(), record->GetAttachmentIndicatorPosition(),
              record->GetAttachmentIndicatorSize());
}

bool CktMacTooltipManager::FindToolTipRect(const CktFloatPoint& point, CktFloatRect& rect)
{
    if (m_pHost != nullptr && m_pHost->IsLayoutNeeded())
        m_pHost->Layout();
    // Holds the rectangles of the topics around this point only. They must not go into m_rects,
    // which stands for all the topics once m_rectsMade is set.
    std::vector<CktFloatRect> near;
    const std::vector<CktFloatRect>* made = &m_rects;
    if (!m_rectsMade) {
        // This shortcut relies on a topic's parts lying inside its outer rectangle: a part outside
        // it would be found in the full list but not here.
        ForEachTopic(&point, [&](CktTopic* topic) { AddTopicRects(topic, near); });
        made = &near;
    }
    const std::vector<CktFloatRect>& rects = *made;
    // Searched from the end, so where rectangles overlap the one registered last wins, and within
    // a topic the part added last.
    for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
        if (it->ContainsPoint(point)) {
            rect = *it;
            return true;
        }
    }
    return false;
}

int32_t CktMacTooltipManager::GetToolTipKind(CktTopic* topic, const CktHitTestResult& hit)
{
    // The part code and the task flag are kept for FillIconOrTask, which cannot tell icons from
    // task markers by the kind alone. This method must therefore run before Fill, for the same
    // hit.
    m_part = hit.m_partCode;
    const auto* element = hit.m_pElement;
    m_isTask = element != nullptr && element == topic->FindTaskProperty();
    // A hit without an element must be settled before the comparisons below. A property the topic
    // lacks may be found as null, and a null element would then match it and be taken for that
    // kind.
    if (element == nullptr)
        return hit.m_pObject != nullptr && hit.m_partCode == 17 ? kTopicTag : kNone;
    if (element == topic->FindNotesGroupProperty())
        return kNotes;
    if (element == topic->FindHyperlinkProperty())
        return kHyperlink;
    if (element == topic->FindIconsProperty() || m_isTask)
        return kIconOrTask;
    if (element == topic->FindCommentsProperty())
        return kComments;
    if (element == topic->FindBookmarkProperty())
        return kBookmark;
    if (element == topic->FindAttachmentGroupProperty())
        return kAttachments;
    if (element == topic->FindTextLabelsProperty())
        return kTextLabels;
    return kNone;
}

CString CktMacTooltipManager::GetToolTipText(const CktFloatPoint& point)
{
    if (m_pHost == nullptr)
        return CString();
    CktHitTestResult hit;
    // The kind of object is checked before the static_cast, which does no check of its own. A hit
    // on anything else leaves the content as it is.
    if (m_pHost->HitTest(&point, hit) && hit.m_pObject != nullptr && hit.m_pObject->IsKindOf(&CktTopic::classCktTopic)) {
        auto* topic = static_cast<CktTopic*>(hit.m_pObject);
        Fill(GetToolTipKind(topic, hit), topic);
    }
    // Also reached when nothing was hit or filled. The answer is then empty, because the previous
    // call took the content out.
    return m_content->TakePlainText();
}

void CktMacTooltipManager::Fill(int32_t kind, CktTopic* topic)
{
    switch (kind) {
    case kHyperlink:
        FillHyperlink(topic);
        break;
    case kNotes:
        FillNotes(topic);
        break;
    case kIconOrTask:
        FillIconOrTask(topic);
        break;
    case kComments:
        m_content->SetComments(topic);
        break;
    case kBookmark:
        FillBookmark(topic);
        break;
    case kTopicTag:
        FillTopicTag(topic);
        break;
    case kAttachments:
        FillAttachments(topic);
        break;
    case kTextLabels:
        FillTextLabels(topic);
        break;
    default:
        break;
    }
}

void CktMacTooltipManager::FillHyperlink(CktTopic* topic)
{
    CktHyperlinkProperty* property = topic->FindHyperlinkProperty();
    // The link is created for this call and freed at its end. No property means no link, so the
    // return below also guards the later use of property.
    std::unique_ptr<CktHyperlink> link(property != nullptr ? CktHyperlink::CreateFromHyperlinkProperty(m_pDocument, property) : nullptr);
    if (!link)
        return;
    CktToolTip::HyperlinkTarget target;
    CString typeText;
    // Declared outside the cache branch because target points to them: they must live until
    // SetHyperlinkDetails has read them.
    CTime created, modified;
    CktView* view = m_pDocument != nullptr ? m_pDocument->GetActiveView() : nullptr;
    CktTopicViewCache* cache = view != nullptr ? view->GetTopicViewCache(topic) : nullptr;
    // File dates, size, state and type text come from what the active view has cached. Without a
    // cache the target keeps its defaults and the type text is empty, so SetHyperlinkDetails works
    // out the type itself.
    if (CktHyperlinkCache* linkCache = cache != nullptr ? cache->GetHyperlinkCache() : nullptr) {
        created = linkCache->m_fileStatus.m_creationTime;
        modified = linkCache->m_fileStatus.m_modificationTime;
        target.created = &created;
        target.modified = &modified;
        target.size = static_cast<uint32_t>(linkCache->m_fileStatus.m_size);
        target.state = linkCache->m_state;
        typeText = linkCache->m_text;
    }
    m_content->SetHyperlinkDetails(link.get(), property->m_cachedName.GetValue(), m_pDocument, target, typeText);
}

void CktMacTooltipManager::FillNotes(CktTopic* topic)
{
    CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
    CktNotesXhtmlDataProperty* xhtml = notes != nullptr ? notes->GetNotesXhtmlDataProperty() : nullptr;
    if (xhtml == nullptr || xhtml->m_previewPlainText.IsNull())
        return;
    CString text = xhtml->m_previewPlainText.GetValue();
    text.TrimRight();
    CktStringUtilities::RemoveInvalidTooltipCharacters(text);
    // Dropping characters can leave nothing but whitespace even after the trim above, so the
    // result is tested once more. The test trims a copy, which keeps the leading spaces of text
    // that is not blank.
    CString blank = text;
    if (blank.Trim().IsEmpty())
        text = CString();
    m_content->SetText(text);
}

void CktMacTooltipManager::FillIconOrTask(CktTopic* topic)
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CString text;
    CktGraphicsImage* image = nullptr;
    if (m_isTask) {
        // Not null here: m_isTask is set only when the hit element is this topic's own task
        // property.
        CktTaskProperty* task = topic->FindTaskProperty();
        if (m_part == 0) {
            const EktTaskPriority priority = task->m_taskPriority.GetValue();
            // A name given to the marker in this map goes before the built-in label; percentages
            // and icons below follow the same rule.
            if (CktTaskPriorityMarker* marker = CktMarkerUtilities::FindTaskPriorityMarker(map, priority))
                text = marker->GetNameProperty()->m_name.GetValue();
            else
                text = CktAppDataModelUtilities::GetTaskPriorityLabel(static_cast<int32_t>(priority));
            image = CktStockImages::GetTaskPriorityImage(priority);
        } else if (m_part == 1) {
            const uint8_t percent = task->m_taskPercentage.GetValue();
            if (CktTaskPercentageMarker* marker = CktMarkerUtilities::FindTaskPercentageMarker(map, percent))
                text = marker->GetNameProperty()->m_name.GetValue();
            else
                text.Format(CString::StringFromResource(CFSTR("IDS_DYNAMIC_PERCENTAGE_TOOLTIP")), static_cast<int>(percent));
            image = CktStockImages::GetTaskPercentageImage(percent);
        } else if (m_part == 2) {
            text = CktAppDataModelUtilities::GetTaskTooltipText(task);
        }
    } else {
        CktIconsProperty* icons = topic->FindIconsProperty();
        // For icons the part code is the index of the icon. An index past the end gives an empty
        // text instead of reading outside the list.
        if (icons == nullptr || m_part >= icons->GetIconsCount()) {
            m_content->SetText(CString());
            return;
        }
        // An image object of another class, or none at all, becomes null here, and the tooltip
        // then shows text alone.
        image = dynamic_cast<CktGraphicsImage*>(icons->GetIconImageObjectAt(m_part));
        if (CktIconMarker* marker = CktMarkerUtilities::FindIconMarker(map, icons, m_part))
            text = marker->GetNameProperty()->m_name.GetValue();
        else
            text = CString::StringFromResource(CFSTR("IDS_DYNAMIC_ICON_TOOLTIP"));
    }
    if (image != nullptr)
        m_content->SetTextAndImage(text, image, 16.0f, 16.0f);
    else
        m_content->SetText(text);
}

void CktMacTooltipManager::FillBookmark(CktTopic* topic)
{
    CktDataModelObjectCollection topics;
    topics.AddTail(topic);
    // The command is built only to ask it for the name; nothing here carries it out. It takes a
    // collection, hence the list of one topic.
    CktInsertBookmarkCommand bookmark(m_pDocument, &topics);
    if (!bookmark.GetBookmarkName().IsEmpty())
        m_content->SetText(bookmark.GetBookmarkName());
}

void CktMacTooltipManager::FillTopicTag(CktTopic* topic)
{
    CktToggleTopicTagCommand tag(m_pDocument, topic);
    if (!tag.IsAddMode())
        m_content->SetText(CString::StringFromResource(CFSTR("IDS_MAP_VIEW_HELP_TOOLTIP_TOPIC_TAG")));
}

void CktMacTooltipManager::FillAttachments(CktTopic* topic)
{
    CktAttachmentGroupProperty* group = topic->FindAttachmentGroupProperty();
    const uint32_t count = group != nullptr ? group->GetAttachmentCount() : 0;
    if (count == 0)
        return;
    if (count == 1) {
        CktAttachmentDataProperty* attachment = group->GetAttachment(0);
        // The tooltip shows file dates, counted from 1970.
        m_content->SetFileDetails(attachment->m_fileName.GetValue(),
                                  CktAttachmentCommands::FileDateOfDocumentDate(attachment->m_fileModified.GetValue()),
                                  CktAttachmentCommands::FileDateOfDocumentDate(attachment->m_fileCreated.GetValue()),
                                  CktMacTooltipManagerDetail::ClampedSize(attachment->m_fileSize.GetValue()));
        return;
    }
    std::vector<CString> names;
    // Entries that are null are left out, so the list may be shorter than the count.
    for (uint32_t index = 0; index < count; ++index)
        if (CktAttachmentDataProperty* attachment = group->GetAttachment(index))
            names.push_back(attachment->m_fileName.GetValue());
    m_content->SetAttachmentList(names);
}

void CktMacTooltipManager::FillTextLabels(CktTopic* topic)
{
    CktTextLabelsProperty* labels = topic->FindTextLabelsProperty();
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    CString text;
    if (labels != nullptr && map != nullptr && map->HasMarkersSetGroupProperty()) {
        CktTextLabelMarkersSetCollection* sets = map->GetMarkersSetGroupProperty()->GetTextLabelMarkersSets();
        // GetNext returns the current entry and moves the position on, so the loop has no step of
        // its own and a continue cannot get stuck. The text follows the order of the map's sets
        // and markers, not the order of the labels on the topic.
        for (POSITION setPosition = sets != nullptr ? sets->GetHeadPosition() : nullptr; setPosition != nullptr;) {
            CktTextLabelMarkersSet* set = sets->GetNext(setPosition);
            CString names;
            CktTextLabelMarkerCollection* markers = set->GetTextLabelMarkers();
            for (POSITION position = markers != nullptr ? markers->GetHeadPosition() : nullptr; position != nullptr;) {
                const CString name = markers->GetNext(position)->GetNameProperty()->m_name.GetValue();
                if (!labels->HasTextLabel(name))
                    continue;
                if (!names.IsEmpty())
                    names += CString(u", ");
                names += name;
            }
            // A set of which the topic has no label gets no line. With red and blue from a set
            // Colour and big from a set Size, the text is "Colour: red, blue", a line break and
            // "Size: big".
            if (names.IsEmpty())
                continue;
            if (!text.IsEmpty())
                text += CString(u"\n");
            text += set->GetNameProperty()->m_name.GetValue();
            text += CString(u": ");
            text += names;
        }
    }
    m_content->SetText(text);
}

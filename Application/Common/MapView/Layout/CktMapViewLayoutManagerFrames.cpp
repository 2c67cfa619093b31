// Frames of branches of sub-topics alone: their lists, and placing their records at an origin.
#include "CktMapViewLayoutManager.h"
#include "CktMapViewLayoutManagerSupport.h"

#include "CktAssert.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMapViewRelationshipManager.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipMapViewCache.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <vector>

// Holds the topics of a branch as lists in the branch's own coordinates, so that a moved branch
// only has its stored places shifted to a new origin. A list runs in preorder and entries name
// their parent by index, so a parent's rectangle is written before a child reads it.
// ArrangeInSubFrame arranges a big subtree directly under a main topic around its own root at zero
// and enters it in the main list as one entry. PlaceArrangedFrame writes the records at once or
// registers the frame in m_unplacedFrames, from where PlaceUnplacedFrame, PlaceFrameOf or
// PlaceAllFrames has them written later.
void CktMapViewLayoutManager::CollectFramedRecords(CktTopic* topic, CktTopicMapViewCache* record, int32_t parent,
                                                   std::vector<SktFramedRecord>& records, SktMainFrame* decorations)
{
    // As ArrangeTopicSubtree goes: the shown sub-topics of a topic not collapsed.
    const auto index = static_cast<int32_t>(records.size());
    // Parent 0 is the first entry of the list, so this looks only at topics hanging directly on
    // the list's root. A sub-frame left from an earlier pass carries another serial in used; its
    // topics are then listed one by one.
    if (parent == 0 && m_pSubFramesOf != nullptr) {
        // A sub-frame's root stands for its subtree.
        const auto found = m_pSubFramesOf->subFrames.find(record);
        if (found != m_pSubFramesOf->subFrames.end() && found->second.used == m_subFrameSerial) {
            records.push_back({record, parent, &found->second});
            return;
        }
    }
    // The index was taken before this push, so it is this record's own position, which its
    // children pass on as their parent. A root with children A and B, where A has a child C, gives
    // the order root, A, C, B with parents -1, 0, 1, 0.
    records.push_back({record, parent});
    if (decorations != nullptr && !m_pController->AreCalloutTopicsHidden()) {
        CktTopicCollection* callouts = topic->GetFloatingTopicsToRead();
        for (POSITION position = callouts->GetHeadPosition(); position != nullptr;) {
            CktTopic* callout = callouts->GetNext(position);
            if (CktTopicMapViewCache* shown = GetShownRecord(callout))
                CollectFramedRecords(callout, shown, index, records, decorations);
        }
    }
    // Bit value 4 marks a collapsed topic. Its sub-topics are left out, but its own boundary and
    // relationships are still gathered below.
    if ((GetPlacedRecord(topic, record)->m_placementFlags & 4) == 0) {
        CktTopicCollection* children = topic->GetSubTopicsToRead();
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            if (CktTopicMapViewCache* shown = GetShownRecord(child))
                CollectFramedRecords(child, shown, index, records, decorations);
        }
    }
    if (decorations != nullptr)
        CollectFramedDecorations(topic, records, *decorations);
}

// Reuses a run of the last list instead of walking the subtree's topics again. The read position
// only moves forward, so calls made in the arrangement's order pass over the last list once in
// all. When the record is not found, the last list is dropped, so later calls return at once
// instead of searching to the end again; false means nothing was added.
bool CktMapViewLayoutManager::CopyKeptRecords(const CktTopicMapViewCache* record, int32_t parent, std::vector<SktFramedRecord>& records)
{
    // Both lists follow the arrangement's order: a kept subtree lies after the last one copied,
    // its topics up to the first whose parent stands before it.
    if (m_pLastFrameList == nullptr)
        return false;
    const std::vector<SktFramedRecord>& last = *m_pLastFrameList;
    size_t at = m_lastListRead;
    while (at < last.size() && last[at].record != record)
        ++at;
    if (at == last.size()) {
        m_pLastFrameList = nullptr;
        return false;
    }
    const auto from = static_cast<int32_t>(at);
    const auto index = static_cast<int32_t>(records.size());
    records.push_back({last[at].record, parent});
    // Parents are renumbered by the distance the run has moved. With from 5 and index 3, an entry
    // whose parent was 6 gets parent 4, and the first entry with a parent below 5 ends the run.
    for (++at; at < last.size() && last[at].parent >= from; ++at)
        records.push_back({last[at].record, last[at].parent - from + index});
    m_lastListRead = at;
    return true;
}

// Walks the subtree afresh and compares the result with a list built during the arrangement, entry
// by entry and in length. ArrangeInSubFrame asserts on it, so a change to the order of either walk
// has to be made in both.
bool CktMapViewLayoutManager::IsWalkedList(CktTopic* topic, CktTopicMapViewCache* record, const std::vector<SktFramedRecord>& records)
{
    std::vector<SktFramedRecord> walked;
    CollectFramedRecords(topic, record, -1, walked);
    return std::equal(walked.begin(), walked.end(), records.begin(), records.end(), [](const SktFramedRecord& a, const SktFramedRecord& b) {
        return a.record == b.record && a.parent == b.parent && a.sub == b.sub;
    });
}

// Copies bounds, outlines and curve points as the caches hold them now, so the caches must still
// be in the frame's coordinates when this runs. PlaceFramedRecords shifts these copies and not the
// cache's current values, which lets one frame be placed repeatedly without the shifts adding up.
void CktMapViewLayoutManager::CollectFramedDecorations(CktTopic* topic, std::vector<SktFramedRecord>& records, SktMainFrame& frame)
{
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    CktBoundary* boundary = holder != nullptr ? holder->GetBoundary() : nullptr;
    if (boundary != nullptr && m_pController->IsBoundaryVisible(boundary, true)) {
        CktBoundaryMapViewCache* cache = m_pController->GetBoundaryViewCache(boundary);
        frame.boundaries.push_back({cache, cache->m_bounds, cache->GetOutline()});
        // Taken before the recursion, which can append further boundaries. A summary topic's
        // parent is coded as -2 - at, so boundary 0 gives -2 and boundary 1 gives -3, while -1
        // stays free for a root without a parent.
        const auto at = static_cast<int32_t>(frame.boundaries.size()) - 1;
        CktTopic* summary = boundary->GetSummaryTopic();
        if (CktTopicMapViewCache* shown = summary != nullptr ? GetShownRecord(summary) : nullptr)
            CollectFramedRecords(summary, shown, -2 - at, records, &frame);
    }
    // Each relationship once, from its first end; arranged where both ends were shown. Where
    // relationships leave the branch, the lists are met as the arrangement would meet them.
    CktRelationshipCollection* relationships = topic->GetRelationships();
    // An open frame keeps only the collections and no curves of its own; MeetFramedLists goes
    // through them later.
    if (frame.open) {
        if (relationships != nullptr && relationships->GetHeadPosition() != nullptr)
            frame.lists.push_back(relationships);
        return;
    }
    for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        if (relationship->GetConnectionObject(0) != topic || !m_pController->IsRelationshipVisible(relationship, false))
            continue;
        CktRelationshipMapViewCache* cache = m_pController->GetRelationshipViewCache(relationship);
        SktFramedRelationship& framed = frame.relationships.emplace_back();
        framed.cache = cache;
        framed.bounds = cache->m_bounds;
        std::copy(std::begin(cache->m_curvePoints), std::end(cache->m_curvePoints), framed.points);
    }
}

// Reads the bounds now in each cache, not the frame's copy, so the result is in the coordinates
// where the relationships were last placed.
void CktMapViewLayoutManager::UniteFramedRelationships(const SktMainFrame& frame, CktFloatRect& bounds)
{
    for (const SktFramedRelationship& framed : frame.relationships)
        CktMapViewRelationshipManager::UniteMeasuredRelationship(*framed.cache, framed.cache->m_bounds, bounds);
}

// Writes the caches and records from positions kept relative to the frame, and leaves the frame
// itself unchanged, so it can be repeated for another origin. Entry 0, the main topic, is skipped:
// its rectangle comes in as mainRect and must already be final.
void CktMapViewLayoutManager::PlaceFramedRecords(const SktMainFrame& frame, const CktFloatPoint& origin, const CktFloatRect& mainRect)
{
    using CktLayoutPasses::MovedFromFrame;
    // Boundaries first: a summary topic's connection meets its boundary.
    for (const SktFramedBoundary& framed : frame.boundaries) {
        framed.cache->m_bounds = MovedFromFrame(framed.bounds, origin);
        framed.cache->m_outline.resize(framed.outline.size());
        for (size_t i = 0; i < framed.outline.size(); ++i)
            framed.cache->m_outline[i] = MovedFromFrame(framed.outline[i], origin);
    }
    for (const SktFramedRelationship& framed : frame.relationships) {
        CktRelationshipMapViewCache* cache = framed.cache;
        cache->m_bounds = MovedFromFrame(framed.bounds, origin);
        for (int i = 0; i < CktRelationshipMapViewCache::CurvePointCount; ++i)
            cache->m_curvePoints[i] = MovedFromFrame(framed.points[i], origin);
        // Found again by the next draw.
        cache->m_paintMargin = -1.0f;
    }
    for (size_t i = 1; i < frame.records.size(); ++i) {
        CktTopicMapViewCache* record = frame.records[i].record;
        // As the structure manager unites a topic's rectangle with its parent topic's.
        const int32_t parent = frame.records[i].parent;
        // The parent's rectangle has already been moved, because parents stand earlier in the list
        // and boundaries were placed above. Parent 3 reads entry 3, 0 reads the main rectangle,
        // and -3 reads boundary -2 - (-3) = 1.
        const CktFloatRect& parentRect = parent > 0    ? frame.records[static_cast<size_t>(parent)].record->m_topicRect
                                         : parent == 0 ? mainRect
                                                       : frame.boundaries[static_cast<size_t>(-2 - parent)].cache->m_bounds;
        if (frame.records[i].sub != nullptr) {
            PlaceSubFrame(*frame.records[i].sub, origin, parentRect);
            continue;
        }
        // The last arrangement's place of every record below is in the frame.
        const CktTopicMapViewCache::SktArrangedSubtree place = record->GetArranged(true);
        record->m_anchorPoint = MovedFromFrame(place.anchor, origin);
        record->m_topicRect = MovedFromFrame(place.topicRect, origin);
        record->m_outerRect = MovedFromFrame(place.outerRect, origin);
        record->m_childConnectionPoint = MovedFromFrame(place.childConnectionPoint, origin);
        record->m_connectionRect = CktLayoutPasses::UnitedRects(record->m_topicRect, parentRect);
    }
}

// Decides between placing now and placing on demand. Decorations, boundaries and framed
// relationships force the whole branch to be placed. Lists of relationships do too, unless the
// branch is routed and PlaceRoutedEnds could place just the sub-frames holding their ends; that
// call sits in the condition and writes records as a side effect.
void CktMapViewLayoutManager::PlaceArrangedFrame(SktMainFrame& frame, const CktTopic* main, const CktFloatPoint& origin,
                                                 const CktFloatRect& mainRect, bool decorated)
{
    const bool routedEnds = frame.routed && !decorated && frame.boundaries.empty() && frame.relationships.empty();
    if (decorated || !frame.boundaries.empty() || !frame.relationships.empty() ||
        (!frame.lists.empty() && !(routedEnds && PlaceRoutedEnds(frame, main, origin, mainRect)))) {
        MarkUnplaced(frame, main, false);
        PlaceFramedRecords(frame, origin, mainRect);
        // Walks an outline kept stand in the frame.
        if (!frame.boundaries.empty())
            m_pController->GetBoundaryManager()->ForgetKeptWalks();
    } else {
        // Placed when first read.
        MarkUnplaced(frame, main, true);
    }
    // Recorded on both paths: a postponed frame is later placed from exactly this origin and
    // rectangle, so placed does not mean that its records have been written. The frame's unplaced
    // flag tells that.
    frame.placed = true;
    frame.placedAt = origin;
    frame.placedRect = mainRect;
}

void CktMapViewLayoutManager::MeetFramedLists(SktMainFrame& frame, const CktTopic* main, CktFloatRect& bounds)
{
    // A routed branch's relationships read only ends placed with it.
    const bool unplaced = frame.unplaced && !frame.lists.empty();
    // With the mark taken off, looking up a record while the relationships are met finds no
    // waiting frame, so the rest of the branch stays postponed. The mark is put back afterwards
    // because only the ends' sub-frames have been written.
    if (unplaced)
        MarkUnplaced(frame, main, false);
    for (CktRelationshipCollection* relationships : frame.lists)
        MeetRelationships(relationships, bounds, false, false);
    if (unplaced)
        MarkUnplaced(frame, main, true);
}

// Places only the sub-frames that contain an end of a listed relationship. True means every such
// end is covered; on false some sub-frames may already be written, and the caller then places the
// whole branch over them. With ends under A and B, where only A has a sub-frame, one of two is
// placed and the result is false.
bool CktMapViewLayoutManager::PlaceRoutedEnds(const SktMainFrame& frame, const CktTopic* main, const CktFloatPoint& origin,
                                              const CktFloatRect& mainRect)
{
    // The sub-topics of the main topic above each end in the branch.
    std::vector<const CktTopicMapViewCache*> tops;
    for (CktRelationshipCollection* relationships : frame.lists) {
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            for (int end = 0; end < 2; ++end) {
                // An end that is not a topic casts to null and is passed over, as is an end
                // outside the branch, whose climb runs out of parents. The main topic itself needs
                // no placing here.
                CktTopic* top = dynamic_cast<CktTopic*>(relationship->GetConnectionObject(end));
                while (top != nullptr && top != main && top->GetParentTopic() != main)
                    top = top->GetParentTopic();
                // The qualified call runs CktView's own version and no override in the controller.
                if (top != nullptr && top != main)
                    tops.push_back(static_cast<CktTopicMapViewCache*>(m_pController->CktView::GetTopicViewCache(top)));
            }
        }
    }
    std::sort(tops.begin(), tops.end());
    // Several ends can lie under one sub-topic. Without removing duplicates the count at the end
    // could not match, as each sub-frame is placed once.
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    size_t placed = 0;
    for (const SktFramedRecord& framed : frame.records) {
        if (framed.sub == nullptr || !std::binary_search(tops.begin(), tops.end(), framed.record))
            continue;
        PlaceSubFrame(*framed.sub, origin, mainRect);
        ++placed;
    }
    return placed == tops.size();
}

// Writes a sub-frame's records at the main topic's origin. The root's place is kept in the main
// topic's frame and needs one move; the others are kept around the root at zero and need two. The
// records' parents are indexes into the sub-frame's own list, not the main one.
void CktMapViewLayoutManager::PlaceSubFrame(const SktSubFrame& sub, const CktFloatPoint& origin, const CktFloatRect& parentRect)
{
    using CktLayoutPasses::MovedFromFrame;
    CktTopicMapViewCache* root = sub.records.front().record;
    root->m_anchorPoint = MovedFromFrame(sub.root.anchor, origin);
    root->m_topicRect = MovedFromFrame(sub.root.topicRect, origin);
    root->m_outerRect = MovedFromFrame(sub.root.outerRect, origin);
    root->m_childConnectionPoint = MovedFromFrame(sub.root.childConnectionPoint, origin);
    root->m_connectionRect = CktLayoutPasses::UnitedRects(root->m_topicRect, parentRect);
    // Into the main topic's frame first, then to the main topic's origin.
    const auto moved = [&](const auto& value) { return MovedFromFrame(MovedFromFrame(value, sub.root.anchor), origin); };
    for (size_t i = 1; i < sub.records.size(); ++i) {
        CktTopicMapViewCache* record = sub.records[i].record;
        const CktTopicMapViewCache::SktArrangedSubtree place = record->GetArranged(true);
        record->m_anchorPoint = moved(place.anchor);
        record->m_topicRect = moved(place.topicRect);
        record->m_outerRect = moved(place.outerRect);
        record->m_childConnectionPoint = moved(place.childConnectionPoint);
        const auto parent = static_cast<size_t>(sub.records[i].parent);
        record->m_connectionRect = CktLayoutPasses::UnitedRects(record->m_topicRect, sub.records[parent].record->m_topicRect);
    }
}

namespace {
// The limit is exclusive: a subtree of 64 shown topics is listed in the main frame, one of 65 gets
// a sub-frame.
size_t s_subFrameThreshold = 64;
size_t s_mostFramedTopics = 10000;

// Gives the values back when it goes.
template <typename... T>
class SktRestored {
public:
    // Copies the values at construction and keeps references to the originals, which must outlive
    // this object. The destructor assigns the copies back on any way out of the scope, an
    // exception included.
    explicit SktRestored(T&... values) : m_places(values...), m_values(values...) {}
    ~SktRestored() { m_places = m_values; }
    SktRestored(const SktRestored&) = delete;
    SktRestored& operator=(const SktRestored&) = delete;

private:
    std::tuple<T&...> m_places;
    std::tuple<T...> m_values;
};
}  // namespace

size_t CktMapViewLayoutManager::GetSubFrameThreshold()
{
    return s_subFrameThreshold;
}

// Sub-frames already known to be big are not counted again while they stay known, so a new
// threshold reaches them only once ArrangeInSubFrame has to decide anew.
void CktMapViewLayoutManager::SetSubFrameThreshold(size_t threshold)
{
    s_subFrameThreshold = threshold;
}

size_t CktMapViewLayoutManager::GetMostFramedTopics()
{
    return s_mostFramedTopics;
}

void CktMapViewLayoutManager::SetMostFramedTopics(size_t count)
{
    s_mostFramedTopics = count;
}

// The count stops at limit + 1, so a huge subtree costs no more than a slightly too big one.
bool CktMapViewLayoutManager::HasMoreShownTopics(CktTopic* topic, CktTopicMapViewCache* record, size_t limit)
{
    return CountShownTopics(topic, record, limit) > limit;
}

// Answers the same question as HasMoreShownTopics for a main topic, but adds the list size of a
// still valid sub-frame without walking it. A collapsed main topic or one without sub-frames takes
// the plain count.
bool CktMapViewLayoutManager::HasMoreBranchTopics(CktTopic* main, CktTopicMapViewCache* record, size_t limit)
{
    // A sub-frame nothing below changed in since it was found big counts as its list.
    const auto frame = m_mainFrames.find(record);
    if (frame == m_mainFrames.end() || frame->second.subFrames.empty() || (GetPlacedRecord(main, record)->m_placementFlags & 4) != 0)
        return HasMoreShownTopics(main, record, limit);
    const auto& subFrames = frame->second.subFrames;
    // Starts with the main topic itself. The loop runs only while count is within the limit, which
    // keeps the unsigned limit - count below from wrapping. With limit 100 and count 90, a child
    // is counted up to 11 at most, giving 101 and ending the loop.
    size_t count = 1;
    CktTopicCollection* children = main->GetSubTopicsToRead();
    for (POSITION position = children->GetHeadPosition(); position != nullptr && count <= limit;) {
        CktTopic* child = children->GetNext(position);
        CktTopicMapViewCache* shown = GetShownRecord(child);
        if (shown == nullptr)
            continue;
        const auto found = subFrames.find(shown);
        if (found != subFrames.end() && found->second.stamp == m_stamp && IsMeasureKept(shown) &&
            found->second.decided >= shown->m_measureLayout)
            count += found->second.records.size();
        else
            count += CountShownTopics(child, shown, limit - count);
    }
    return count > limit;
}

// Counts with an explicit stack, so deep trees use no call stack. The result is exact up to the
// limit; beyond it, it is just limit + 1.
size_t CktMapViewLayoutManager::CountShownTopics(CktTopic* topic, CktTopicMapViewCache* record, size_t limit)
{
    // As the arrangement goes: the shown sub-topics of a topic not collapsed.
    size_t count = 0;
    // The stack is a member reused between calls to save allocations, so a nested call would
    // overwrite the pending topics of the outer one.
    std::vector<SktShownTopic>& pending = m_countScratch;
    pending.assign(1, {topic, record});
    while (!pending.empty()) {
        const SktShownTopic at = pending.back();
        pending.pop_back();
        if (++count > limit)
            return count;
        CktTopicCollection* children = at.topic->GetSubTopicsToRead();
        if (children->GetHeadPosition() == nullptr || (GetPlacedRecord(at.topic, at.record)->m_placementFlags & 4) != 0)
            continue;
        for (POSITION position = children->GetHeadPosition(); position != nullptr;) {
            CktTopic* child = children->GetNext(position);
            if (CktTopicMapViewCache* shown = GetShownRecord(child))
                pending.push_back({child, shown});
        }
    }
    return count;
}

// Arranges a big subtree around its own root and enters it in the main list as a single entry.
// False means the subtree is too small and nothing has been arranged, so the caller must do it the
// usual way. Needs m_pSubFramesOf and m_pFrameList set by the caller.
bool CktMapViewLayoutManager::ArrangeInSubFrame(CktTopic* topic, CktTopicMapViewCache* record, CktFloatRect& accumulator,
                                                CktFloatRect& bounds, bool relationships, bool immediate)
{
    using CktLayoutPasses::MovedFromFrame;
    SktMainFrame& branch = *m_pSubFramesOf;
    // A root not measured again since it was found big enough still is.
    const auto found = branch.subFrames.find(record);
    const bool known = found != branch.subFrames.end() && found->second.stamp == m_stamp && IsMeasureKept(record) &&
                       found->second.decided >= record->m_measureLayout;
    if (!known && !HasMoreShownTopics(topic, record, GetSubFrameThreshold()))
        return false;
    SktSubFrame& sub = known ? found->second : branch.subFrames[record];
    sub.used = m_subFrameSerial;
    if (!known)
        sub.decided = m_layoutSerial;
    const CktFloatPoint origin = record->m_anchorPoint;
    const CktFloatRect rect = record->m_topicRect;
    // With the root at zero, everything below is arranged relative to it, so the stored places
    // stay valid when the root moves within the main frame.
    record->m_anchorPoint = CktFloatPoint{0.0f, 0.0f};
    SetTopicRect(topic, record);
    {
        // The main topic's list holds the root alone; the sub-frame has its own.
        const SktRestored restored(m_pFrameList, m_frameListParent, m_pLastFrameList, m_lastListRead, m_pSubFramesOf, m_frameRoot);
        // Cleared so that no sub-frames are made inside this one.
        m_pSubFramesOf = nullptr;
        m_frameRoot = record;
        CktFloatRect inner;
        CktFloatRect unused;
        const bool listed = m_inLayout && sub.stamp == m_stamp;
        m_pFrameList = nullptr;
        // The kept arrangement is tried first, and only when the list belongs to the current
        // layout stamp. If it can be kept, sub.records stays as it is.
        if (!listed || !KeepArrangedSubtree(topic, record, inner, unused, relationships, immediate)) {
            // The new list is built apart because CopyKeptRecords may be reading sub.records
            // meanwhile. They are swapped only after the arrangement is done and the pointer to
            // the old list is cleared.
            std::vector<SktFramedRecord> list;
            m_pFrameList = &list;
            m_frameListParent = -1;
            m_pLastFrameList = listed ? &sub.records : nullptr;
            m_lastListRead = 0;
            ArrangeTopicSubtree(topic, inner, unused, relationships, immediate, record);
            m_pFrameList = nullptr;
            m_pLastFrameList = nullptr;
            TL_ASSERT(IsWalkedList(topic, record, list));
            list.shrink_to_fit();
            sub.records.swap(list);
            sub.stamp = m_inLayout ? m_stamp : 0;
        }
    }
    // Back into the main topic's frame. Anchor and rectangle are restored from the saved values,
    // while the connection point and outer rectangle were computed around zero and have to be
    // moved by the anchor.
    record->m_anchorPoint = origin;
    record->m_topicRect = rect;
    record->m_childConnectionPoint = MovedFromFrame(record->m_childConnectionPoint, origin);
    record->m_outerRect = MovedFromFrame(record->m_outerRect, origin);
    record->m_connectionRect = GetConnectionRect(topic, record);
    sub.root = {origin, rect, record->m_outerRect, record->m_childConnectionPoint};
    // The entry points at the sub-frame inside the branch's map, so that sub-frame must stay there
    // as long as a list in use names it.
    m_pFrameList->push_back({record, m_frameListParent, &sub});
    UniteBounds(bounds, record->m_outerRect);
    CktLayoutPasses::Unite(accumulator, record->m_outerRect);
    return true;
}

// Drops the sub-frames not used in the current pass, or all of them when used is false. Framed
// records hold pointers to these map entries, so lists still naming a dropped one must not be
// placed afterwards.
void CktMapViewLayoutManager::ForgetUnusedSubFrames(SktMainFrame& frame, bool used)
{
    if (!used) {
        frame.subFrames.clear();
        return;
    }
    for (auto it = frame.subFrames.begin(); it != frame.subFrames.end();)
        it = it->second.used != m_subFrameSerial ? frame.subFrames.erase(it) : std::next(it);
}

void CktMapViewLayoutManager::ForgetUnusedFrames()
{
    // Swapping with an empty vector gives the memory back, which clear would not do.
    if (m_framedScratch.capacity() > 4096)
        std::vector<SktFramedRecord>().swap(m_framedScratch);
    // A branch no longer arranged in its frame (hidden or gone) is arranged anew when shown again.
    for (auto it = m_mainFrames.begin(); it != m_mainFrames.end();) {
        if (it->second.used != m_frameSerial) {
            // Must come before the erase, since m_unplacedFrames holds a plain pointer to the
            // frame.
            MarkUnplaced(it->second, it->second.main, false);
            it = m_mainFrames.erase(it);
        } else {
            ++it;
        }
    }
}

void CktMapViewLayoutManager::PlaceUnplacedFrame(SktMainFrame& frame)
{
    // Where the last placement would have put them, against the main topic's rectangle as it stood.
    PlaceFramedRecords(frame, frame.placedAt, frame.placedRect);
    MarkUnplaced(frame, frame.main, false);
}

// Keeps the flag and m_unplacedFrames in step: a marked frame is listed under its main topic, and
// an unmarked one is not. A frame already waiting under another main topic is taken out there and
// listed anew.
void CktMapViewLayoutManager::MarkUnplaced(SktMainFrame& frame, const CktTopic* main, bool unplaced)
{
    if (frame.unplaced == unplaced && (!unplaced || frame.main == main))
        return;
    if (frame.unplaced) {
        const auto found = m_unplacedFrames.find(frame.main);
        // The entry is removed only if it still points at this frame, so another frame listed for
        // the same topic keeps its place.
        if (found != m_unplacedFrames.end() && found->second == &frame)
            m_unplacedFrames.erase(found);
    }
    frame.unplaced = unplaced;
    frame.main = main;
    if (unplaced) {
        // A frame made for an earlier record of the topic holds no record of it any more.
        SktMainFrame*& listed = m_unplacedFrames[main];
        if (listed != nullptr && listed != &frame)
            listed->unplaced = false;
        listed = &frame;
    }
}

// Looks the frame up by the main topic's record; a record that heads no frame, or whose frame is
// already written, changes nothing.
void CktMapViewLayoutManager::PlaceUnplacedFrame(const CktTopicMapViewCache* record)
{
    if (m_unplacedFrames.empty())
        return;
    const auto found = m_mainFrames.find(record);
    if (found != m_mainFrames.end() && found->second.unplaced)
        PlaceUnplacedFrame(found->second);
}

// Finds the main topic above a topic and has its waiting frame written. With below set, the caller
// is after what lies under the topic, so the topic itself may be the main one; otherwise the
// search starts at its parent.
void CktMapViewLayoutManager::PlaceFrameOf(CktTopic* topic, bool below)
{
    // The main topic's own record is placed with its origin; the frame holds what lies below it.
    CktTopic* main = below ? topic : topic->GetParentTopic();
    if (main == nullptr)
        return;
    CktTopic* up = main->GetParentTopic();
    if (up == nullptr)
        return;
    // Climbs until up has no parent, which leaves main one level below the top. For D under C
    // under M under R, main starts as C and up as M; one step makes them M and R, and the loop
    // ends.
    for (CktTopic* above = up->GetParentTopic(); above != nullptr; above = above->GetParentTopic()) {
        main = up;
        up = above;
    }
    const auto found = m_unplacedFrames.find(main);
    if (found != m_unplacedFrames.end())
        PlaceUnplacedFrame(*found->second);
}

void CktMapViewLayoutManager::PlaceAllFrames()
{
    // Starts from begin each time because placing a frame erases its entry and with it the
    // iterator; that erasure also ends the loop.
    while (!m_unplacedFrames.empty())
        PlaceUnplacedFrame(*m_unplacedFrames.begin()->second);
}

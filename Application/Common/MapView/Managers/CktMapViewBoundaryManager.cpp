/*
 * Computes the outline drawn around a topic's branch, and answers anchor and hit-test queries
 * about it. BuildBoundaryOutline starts the work: WalkSubtree gathers topic rectangles and nested
 * outlines, CollectBoundaryPoints grows them by margins, and their convex hull becomes either a
 * subdivided polygon or a summary bracket. Nested boundaries enter through the outline held in
 * their view cache, and the anchor methods read the same caches rather than building anything.
 * While a KeptWalks object lives, each boundary's finished walk stays in m_kept for the enclosing
 * boundary to take over, which saves work only when inner boundaries are built before outer ones.
 */
#include "CktMapViewBoundaryManager.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktBoundaryShapeProperty.h"
#include "CktConvexHull.h"
#include "CktHitTestResult.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewBoundaryRenderer.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewStructureManager.h"
#include "CktMathUtilities.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

IMPLEMENT_RUNTIME_CLASS(CktMapViewBoundaryManager, CObject)

namespace CktBoundaryManagerDetail {

// Room between the topics and a boundary, added again for every boundary nested inside it.
constexpr float c_boundaryMargin = 2.5f;
// Charged once per boundary between a topic and the outlined one. It is the only part of the
// corner margin that depends on depth, which KeepHullCorners relies on.
constexpr float c_nestedMargin = 5.0f;
// Wavy shapes get a segment per this length of edge.
constexpr float c_waveStep = 15.0f;
// A summary bracket stands out this far and stops this far short of the subtree's ends.
constexpr float c_summaryOutset = 1.25f;
// Taken off at both ends, so a subtree 40 high gets a bracket 35 high.
constexpr float c_summaryInset = 2.5f;
// An upper limit: the depth is a tenth of the bracket's height until that height reaches 30.
constexpr float c_summaryDepth = 3.0f;
// The selection frame around a summary's bounds that accepts a click.
constexpr float c_summaryHitFrame = 4.0f;

EktBoundaryShape ShapeOf(CktBoundary* boundary)
{
    return boundary->GetBoundaryShapeProperty()->m_boundaryShape.Get();
}

float LineWidthOf(CktBoundary* boundary)
{
    return boundary->GetLineStyleProperty()->m_lineWidth.Get();
}

// Null both for a topic without a boundary property and for a property without a boundary, so
// callers need one check.
CktBoundary* OwnBoundary(CktTopic* topic)
{
    CktBoundaryProperty* holder = topic->FindBoundaryProperty();
    return holder != nullptr ? holder->GetBoundary() : nullptr;
}

bool SamePoint(const CktFloatPoint& a, const CktFloatPoint& b)
{
    return CktMathUtilities::FloatsEqual(a.x, b.x) && CktMathUtilities::FloatsEqual(a.y, b.y);
}

// The last index of a point equal to the given one, or -1.
int FindPoint(const CktMapViewBoundaryManager::Points& points, const CktFloatPoint& point)
{
    int found = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        if (SamePoint(points[i], point))
            found = static_cast<int>(i);
    }
    return found;
}

// The corners of the rectangle grown by the margin, exact in double: top left, top right, bottom
// left, bottom right. A null rectangle stays as it is; one shrunk past zero size is null.
std::array<CktExactPoint, 4> CornersOf(const CktFloatRect& r, double margin)
{
    // The index order of the result is also the bit order of SktCorners::mask and the kind number
    // passed to HullCorners, so all three must change together.
    double minX = r.GetMinX(), minY = r.GetMinY(), maxX = r.GetMaxX(), maxY = r.GetMaxY();
    if (!r.IsNull()) {
        minX -= margin;
        minY -= margin;
        maxX += margin;
        maxY += margin;
        if (maxX < minX || maxY < minY)
            minX = minY = maxX = maxY = std::numeric_limits<float>::infinity();
    }
    return {{{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}}};
}

// A topic's corners as a boundary takes them: its nesting margin, the room to the topics and half
// the boundary's line.
double CornerMargin(int32_t nested, float lineWidth)
{
    // Two boundaries deep with a line of width 1 gives 2 * 5 + 2.5 + 0.5 = 13.
    return static_cast<double>(nested) * c_nestedMargin + c_boundaryMargin + static_cast<double>(lineWidth) / 2.0;
}

// A negative index inserts at the front and one past the end appends; ClipHullToGrowthSide can
// pass a position that erasing has left at the end.
void InsertAt(CktMapViewBoundaryManager::Points& points, int index, const CktFloatPoint& point)
{
    const int clamped = std::clamp(index, 0, static_cast<int>(points.size()));
    points.insert(points.begin() + clamped, point);
}

} // namespace CktBoundaryManagerDetail

CktMapViewBoundaryManager::CktMapViewBoundaryManager(CktMapViewController* controller)
    : m_pController(controller), m_pRenderer(std::make_unique<CktMapViewBoundaryRenderer>(controller))
{
}

// Defined here because unique_ptr needs the complete renderer type to delete it.
CktMapViewBoundaryManager::~CktMapViewBoundaryManager() = default;

CktMapViewBoundaryRenderer* CktMapViewBoundaryManager::GetBoundaryRenderer()
{
    return m_pRenderer.get();
}

bool CktMapViewBoundaryManager::IsSummaryShapeValue(int32_t shape)
{
    // A range test, so the summary shapes must stay contiguous in the enum, from the elbow up to
    // 11.
    return shape >= kBoundaryShapeSummaryElbow && shape < 12;
}

bool CktMapViewBoundaryManager::IsSummaryBoundary(CktBoundary* boundary)
{
    return boundary != nullptr && IsSummaryShapeValue(CktBoundaryManagerDetail::ShapeOf(boundary));
}

// Returns the shape's bounds and fills the outline, which is cleared first so that a boundary
// without a topic leaves it empty. A summary hull is already the finished bracket and is taken as
// it is; any other hull is cut into segments edge by edge.
CktFloatRect CktMapViewBoundaryManager::BuildBoundaryOutline(CktBoundary* boundary, Points& outline)
{
    using namespace CktBoundaryManagerDetail;
    outline.clear();
    CktTopic* containing = boundary->GetContainingTopic();
    if (containing == nullptr)
        return CktFloatRect();
    const EktBoundaryShape shape = ShapeOf(boundary);
    const Points hull = BuildBoundaryHull(boundary, containing);
    if (IsSummaryShapeValue(shape)) {
        outline = hull;
    } else {
        const size_t n = hull.size();
        for (size_t i = 0; i < n; ++i) {
            // Adding n before subtracting 1 keeps the unsigned index from wrapping. The first pair
            // is the last and first hull points, so the closing edge is included.
            const CktFloatPoint& p = hull[(i + n - 1) % n];
            const CktFloatPoint& q = hull[i];
            if (p.x != q.x || p.y != q.y)
                AddSegmentPoints(p, q, GetSegmentCount(p, q, shape), outline);
        }
    }
    const CktFloatRect bounds = GetBoundaryRenderer()->GetShapeBounds(shape, outline);
    // These two shapes use the bounding box instead of the hull: four corners, clockwise from the
    // top left. The bounds must be taken before the outline is overwritten.
    if (shape == kBoundaryShapeRectangle || shape == kBoundaryShapeCurvedRectangle) {
        outline = {{bounds.GetMinX(), bounds.GetMinY()},
                   {bounds.GetMaxX(), bounds.GetMinY()},
                   {bounds.GetMaxX(), bounds.GetMaxY()},
                   {bounds.GetMinX(), bounds.GetMaxY()}};
    }
    return bounds;
}

// Rounds length / step to the nearest whole number, but never below 1 for an edge with length.
// With a step of 15, an edge of 40 gives 2 with 10/15 left over, so 3; an edge of 35 leaves 5/15,
// so 2; an edge of 5 gives 1. Shapes that are not wavy use the whole edge as the step and get 1.
int CktMapViewBoundaryManager::GetSegmentCount(const CktFloatPoint& p, const CktFloatPoint& q, EktBoundaryShape shape)
{
    const float length = CktMathUtilities::Length(p, q);
    // Written as a negation so that NaN is turned away too. For plain shapes the length is the
    // divisor below, so zero must not get through.
    if (!(length > 0.0f))
        return 0;
    const bool wavy = shape == kBoundaryShapeZigzag || shape == kBoundaryShapeScallops || shape == kBoundaryShapeWaves;
    const float step = wavy ? CktBoundaryManagerDetail::c_waveStep : length;
    const int n = static_cast<int>(length / step);
    return n == 0 || (length - n * step) / step >= 0.5f ? n + 1 : n;
}

// Adds the start of the edge but not its end, which the next edge adds as its own start. A count
// of 3 places points at 0, 1/3 and 2/3 of the way.
void CktMapViewBoundaryManager::AddSegmentPoints(const CktFloatPoint& p, const CktFloatPoint& q, int count, Points& points)
{
    for (int j = 0; j < count; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(count);
        points.push_back(CktFloatPoint{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
}

// The hull is worked out on exact double points and rounded only afterwards, so rounding cannot
// change which points are corners.
CktMapViewBoundaryManager::Points CktMapViewBoundaryManager::BuildBoundaryHull(CktBoundary* boundary, CktTopic* topic)
{
    using namespace CktBoundaryManagerDetail;
    ExactPoints points;
    CollectBoundaryPoints(boundary, topic, points);
    ExactPoints exact;
    CktConvexHull::ConvexHull(points, exact);
    Points hull = CktConvexHull::RoundHull(exact);
    const uint32_t growth = topic->GetTopicGrowth();
    // Growth to both sides has no single side to square off, so only one-sided growth is clipped.
    if (hull.size() > 4 && growth != TopicGrowthLeftAndRight && growth != TopicGrowthUpAndDown)
        ClipHullToGrowthSide(growth, hull);
    const EktBoundaryShape shape = ShapeOf(boundary);
    if (!IsSummaryShapeValue(shape))
        return hull;
    // A bracket needs only the extent of the hull, not its form.
    CktFloatPoint top, right, left, bottom;
    GetExtremePoints(hull, top, right, left, bottom);
    CktFloatRect rect(left.x, top.y, right.x - left.x, bottom.y - top.y);
    const uint32_t side = topic->GetSummaryTopicSide();
    // Sides 0 and 1 are left and right, where the bracket runs vertically: it moves outwards in x
    // and is shortened in y. For the other sides the axes swap.
    if (side <= 1)
        rect.Inflate(c_summaryOutset, -c_summaryInset);
    else
        rect.Inflate(-c_summaryInset, c_summaryOutset);
    // A subtree shorter than the insets leaves no bracket.
    if (rect.IsNull())
        return Points();
    return BuildSummaryOutline(shape, side, rect);
}

// Margins are applied to topic rectangles here and not during the walk, because they contain this
// boundary's line width. That leaves the walk usable by an enclosing boundary with a different
// line. The open and callout points already carry the margin of the boundary they came from.
void CktMapViewBoundaryManager::CollectBoundaryPoints(CktBoundary* boundary, CktTopic* topic, ExactPoints& points)
{
    using namespace CktBoundaryManagerDetail;
    SktWalk walk;
    const int nested = CountNestedBoundaries(boundary->GetContainingTopic(), topic);
    WalkSubtree(boundary, topic, nested, false, false, true, false, walk);
    const float lineWidth = LineWidthOf(boundary);
    points.reserve(points.size() + 4 * walk.corners.size() + walk.open.size() + walk.callouts.size());
    for (const SktCorners& corners : walk.corners) {
        const std::array<CktExactPoint, 4> all = CornersOf(corners.rect, CornerMargin(corners.nested, lineWidth));
        for (int i = 0; i < 4; ++i) {
            // Bits cleared by KeepHullCorners mark corners that cannot reach the hull.
            if ((corners.mask & (1u << i)) != 0)
                points.push_back(all[i]);
        }
    }
    points.insert(points.end(), walk.open.begin(), walk.open.end());
    points.insert(points.end(), walk.callouts.begin(), walk.callouts.end());
    // Only a walk that started at the boundary's own topic covers its whole branch and may be
    // kept. This comes last because the walk is trimmed and then moved away.
    if (m_keeping && topic == boundary->GetContainingTopic()) {
        KeepHullCorners(walk);
        m_kept[boundary] = std::move(walk);
    }
}

// Collects the branch below a topic without applying this boundary's margins. "nested" is the
// topic's depth in boundaries, "shown" says its parent passed the visibility test, and "enclosed"
// says an outline already collected surrounds it. "relative" says the depth is counted from the
// boundary's topic and may be shifted by an enclosing walk. "inCallout" sends outline points to
// the callout list, which is kept apart because an enclosing outline does not cover callouts.
void CktMapViewBoundaryManager::WalkSubtree(CktBoundary* boundary, CktTopic* topic, int nested, bool shown, bool enclosed, bool relative,
                                            bool inCallout, SktWalk& walk)
{
    using namespace CktBoundaryManagerDetail;
    // The walk's own topic must be entry 0: taking over a kept walk skips that entry, and
    // KeepHullCorners never drops it.
    walk.corners.push_back({m_pController->GetTopicViewCache(topic)->m_topicRect, nested, 0xF, relative});
    CktBoundary* own = OwnBoundary(topic);
    if (own != nullptr && own != boundary) {
        bool encloses = false;
        if (!enclosed) {
            // Each outline point becomes the four corners of a square around it. With a nested
            // line of width 1, e is 3, so the point (10, 10) gives corners at 7 and 13 on each
            // axis.
            const double e = static_cast<double>(LineWidthOf(own)) / 2.0 + c_boundaryMargin;
            const std::vector<CktFloatPoint>& outline = m_pController->GetBoundaryViewCache(own)->GetOutline();
            ExactPoints& into = inCallout ? walk.callouts : walk.open;
            for (const CktFloatPoint& p : outline) {
                const double x = p.x, y = p.y;
                into.push_back({x - e, y - e});
                into.push_back({x - e, y + e});
                into.push_back({x + e, y - e});
                into.push_back({x + e, y + e});
            }
            // An outline around the subtree (not a summary bracket) encloses the outlines inside it.
            encloses = !outline.empty() && !IsSummaryShapeValue(ShapeOf(own));
        }
        // Without keeping, or when the inner boundary has no kept walk, the lookup ends at end()
        // and the branch is walked topic by topic.
        auto kept = m_keeping ? m_kept.find(own) : m_kept.end();
        if (kept != m_kept.end()) {
            // Everything below, as that boundary's walk met it. Each boundary is taken in by the
            // one around it once.
            SktWalk& below = kept->second;
            // Starts at 1 because entry 0 is the topic already added at the top of this call.
            for (size_t i = 1; i < below.corners.size(); ++i) {
                SktCorners corners = below.corners[i];
                // The kept depth counts from the inner boundary's topic. A corner at depth 1
                // there, under a topic at depth 1 here, is at depth 2 here.
                if (corners.relative)
                    corners.nested += nested;
                // Once any link on the way up is fixed, the corner stays fixed for all later
                // walks.
                corners.relative = corners.relative && relative;
                walk.corners.push_back(corners);
            }
            // Outlines inside an enclosing outline add nothing to the hull, but those beside a
            // summary bracket still count.
            if (!enclosed && !encloses) {
                ExactPoints& into = inCallout ? walk.callouts : walk.open;
                into.insert(into.end(), below.open.begin(), below.open.end());
            }
            // Callouts are taken over whatever encloses the branch, as the callout loop below also
            // restarts with enclosed false.
            walk.callouts.insert(walk.callouts.end(), below.callouts.begin(), below.callouts.end());
            m_kept.erase(kept);
            return;
        }
        enclosed = enclosed || encloses;
    }
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    for (POSITION position = subTopics != nullptr ? subTopics->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTopic* subTopic = subTopics->GetNext(position);
        // From the second level on, the parent has already been found visible, so the test that
        // presumes a shown parent is enough. A subtopic with its own boundary is itself one level
        // deeper.
        if (shown ? m_pController->IsTopicVisibleUnderShownParent(subTopic, false) : m_pController->IsTopicVisible(subTopic, false))
            WalkSubtree(boundary, subTopic, nested + (OwnBoundary(subTopic) != nullptr ? 1 : 0), true, enclosed, relative, inCallout, walk);
    }
    // The callouts of the branch lie inside its boundary, clear of a summary bracket.
    const bool calloutsShown = !m_pController->AreCalloutTopicsHidden() && topic != m_pController->GetCentralTopic();
    CktTopicCollection* callouts = calloutsShown ? topic->GetFloatingTopicsToRead() : nullptr;
    for (POSITION position = callouts != nullptr ? callouts->GetHeadPosition() : nullptr; position != nullptr;) {
        CktTopic* callout = callouts->GetNext(position);
        if (m_pController->IsTopicVisible(callout, false)) {
            // A callout counts the boundaries from itself up to the boundary's topic, when its
            // parents reach that far.
            bool reaches = false;
            // Counted along the parents instead of derived from nested. If the chain misses the
            // boundary's topic, the count runs to the root and the corners are marked as not
            // relative, so enclosing walks do not add their depth again.
            const int count = CountNestedBoundaries(boundary->GetContainingTopic(), callout, &reaches);
            WalkSubtree(boundary, callout, count, false, false, reaches, true, walk);
        }
    }
}

// Trims a walk before it is kept, so that the work does not grow with every enclosing boundary.
// Open points, callout points, relative corners and fixed corners are each tested as a set of
// their own, because each set shifts differently further up.
void CktMapViewBoundaryManager::KeepHullCorners(SktWalk& walk)
{
    using namespace CktBoundaryManagerDetail;
    // Further up, every relative corner grows by the same margin on the side its kind faces, and
    // the others and the outline points stay: a point that is no corner of its own set's hull
    // (worked out exactly) is no corner of any hull further up.
    std::vector<uint8_t> kinds;
    // These points never move again, so they all share kind 0. Survivors are packed to the front
    // in their old order.
    const auto keepPoints = [&](ExactPoints& points) {
        kinds.assign(points.size(), 0);
        const std::vector<bool> corner = CktConvexHull::HullCorners(points, kinds);
        size_t kept = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            if (corner[i])
                points[kept++] = points[i];
        }
        points.resize(kept);
    };
    keepPoints(walk.open);
    keepPoints(walk.callouts);
    // The first corners are the walk's own topic's; they stay first.
    for (const bool relative : {true, false}) {
        ExactPoints points;
        // Maps each tested point back to its entry and corner number, so the result can clear the
        // right mask bit.
        std::vector<std::pair<size_t, int>> at;
        kinds.clear();
        for (size_t i = 1; i < walk.corners.size(); ++i) {
            const SktCorners& corners = walk.corners[i];
            if (corners.relative != relative)
                continue;
            // The boundary margin and half the line are left out because they are the same for
            // every corner; only the nesting depth tells corners apart here.
            const std::array<CktExactPoint, 4> all = CornersOf(corners.rect, static_cast<double>(corners.nested) * c_nestedMargin);
            for (int k = 0; k < 4; ++k) {
                if ((corners.mask & (1u << k)) != 0) {
                    points.push_back(all[k]);
                    kinds.push_back(static_cast<uint8_t>(k));
                    at.emplace_back(i, k);
                }
            }
        }
        if (relative && !walk.corners.empty() && walk.corners[0].relative) {
            // The walk's own topic: its corners take part in the hull but are kept whole.
            const std::array<CktExactPoint, 4> all =
                CornersOf(walk.corners[0].rect, static_cast<double>(walk.corners[0].nested) * c_nestedMargin);
            // Appended after all the others and not recorded in "at", so the indices of "at" still
            // match the result and these corners are never masked out.
            for (int k = 0; k < 4; ++k) {
                points.push_back(all[k]);
                kinds.push_back(static_cast<uint8_t>(k));
            }
        }
        const std::vector<bool> corner = CktConvexHull::HullCorners(points, kinds);
        for (size_t j = 0; j < at.size(); ++j) {
            // Dropping corner 2 from a full mask turns 0xF into 0xB.
            if (!corner[j])
                walk.corners[at[j].first].mask &= static_cast<uint8_t>(~(1u << at[j].second));
        }
    }
    // Entries with no corner left are removed, starting after entry 0. The empty check keeps the
    // start from passing the end.
    walk.corners.erase(std::remove_if(walk.corners.begin() + (walk.corners.empty() ? 0 : 1), walk.corners.end(),
                                      [](const SktCorners& corners) { return corners.mask == 0; }),
                       walk.corners.end());
}

// Counts boundaries from the topic upwards, including its own but not that of the containing
// topic; the containing topic itself gives 0. If the containing topic is null or not among the
// parents, the count runs to the root and "reaches" is set to false.
int CktMapViewBoundaryManager::CountNestedBoundaries(CktTopic* containing, CktTopic* topic, bool* reaches)
{
    int count = 0;
    CktTopic* t = topic;
    for (; t != nullptr && t != containing; t = t->GetParentTopic()) {
        if (CktBoundaryManagerDetail::OwnBoundary(t) != nullptr)
            ++count;
    }
    if (reaches != nullptr)
        *reaches = t != nullptr;
    return count;
}

// Turns keeping on for the lifetime of this object. It starts from an empty store because kept
// walks hold rectangles and outlines as they were when walked. A null manager makes the object do
// nothing.
CktMapViewBoundaryManager::KeptWalks::KeptWalks(CktMapViewBoundaryManager* manager)
    : m_pManager(manager), m_wasKeeping(manager != nullptr && manager->m_keeping)
{
    if (m_pManager != nullptr) {
        m_pManager->m_kept.clear();
        m_pManager->m_keeping = true;
    }
}

CktMapViewBoundaryManager::KeptWalks::~KeptWalks()
{
    if (m_pManager != nullptr) {
        // Cleared here as well, so no walk outlives the layout it was taken from. An inner scope
        // therefore also empties the store of an outer one, which then merely walks again.
        m_pManager->m_kept.clear();
        m_pManager->m_keeping = m_wasKeeping;
    }
}

// Top is the smallest y. Ties keep the earliest point, since the comparisons are strict, and an
// empty list gives four zero points.
void CktMapViewBoundaryManager::GetExtremePoints(const Points& points, CktFloatPoint& top, CktFloatPoint& right, CktFloatPoint& left,
                                                 CktFloatPoint& bottom)
{
    if (points.empty()) {
        top = right = left = bottom = CktFloatPoint{};
        return;
    }
    top = right = left = bottom = points[0];
    for (const CktFloatPoint& p : points) {
        if (p.y < top.y)
            top = p;
        if (p.x > right.x)
            right = p;
        if (p.x < left.x)
            left = p;
        if (p.y > bottom.y)
            bottom = p;
    }
}

// Squares off the hull on the side the branch grows towards. For growth to the right, points right
// of the line from the topmost to the bottommost point are removed, and the right-hand corners of
// the bounding box take their place; the opposite side keeps its hull form.
void CktMapViewBoundaryManager::ClipHullToGrowthSide(uint32_t growth, Points& hull)
{
    using namespace CktBoundaryManagerDetail;
    CktFloatPoint top, right, left, bottom;
    // Copied before any erasing, since the corners below still need the original extremes.
    GetExtremePoints(hull, top, right, left, bottom);
    int lastRemoved = -1;
    for (size_t i = 0; i < hull.size();) {
        const CktFloatPoint& p = hull[i];
        float side = 0.0f;
        switch (growth) {
        case TopicGrowthRight: side = CktMathUtilities::IsPointRightOfLine(p, top, bottom); break;
        case TopicGrowthLeft: side = CktMathUtilities::IsPointLeftOfLine(p, top, bottom); break;
        case TopicGrowthUp: side = CktMathUtilities::IsPointAboveLine(p, left, right); break;
        case TopicGrowthDown: side = CktMathUtilities::IsPointBelowLine(p, left, right); break;
        default: break;
        }
        if (side > 0.0f) {
            // The next point slides into position i, so i stays put and lastRemoved ends up
            // marking the gap.
            hull.erase(hull.begin() + static_cast<ptrdiff_t>(i));
            lastRemoved = static_cast<int>(i);
        } else {
            ++i;
        }
    }
    CktFloatPoint a, b;
    // For each side, a comes before b going clockwise on screen, and the insertions below keep
    // that order.
    switch (growth) {
    case TopicGrowthRight: a = {right.x, top.y}; b = {right.x, bottom.y}; break;
    case TopicGrowthLeft: a = {left.x, bottom.y}; b = {left.x, top.y}; break;
    case TopicGrowthUp: a = {left.x, top.y}; b = {right.x, top.y}; break;
    case TopicGrowthDown: a = {right.x, bottom.y}; b = {left.x, bottom.y}; break;
    default: return;
    }
    // A corner the hull already has is not added twice, and the missing one goes next to it. With
    // both missing and lastRemoved 2, a goes to 2 and b to 3.
    const int ia = FindPoint(hull, a);
    const int ib = FindPoint(hull, b);
    if (ia < 0)
        InsertAt(hull, ib >= 0 ? ib : lastRemoved, a);
    if (ib < 0)
        InsertAt(hull, (ia >= 0 ? ia : lastRemoved) + 1, b);
}

// Each bracket is described once in side-neutral coordinates and then placed on one of four sides.
// For an elbow on the right edge at x = 100 of a rectangle 40 high starting at y = 0, d is 3 and
// the points run (97, 0), (100, 0), (100, 20), (103, 20), then back through (100, 20) and (100,
// 40) to (97, 40).
CktMapViewBoundaryManager::Points CktMapViewBoundaryManager::BuildSummaryOutline(EktBoundaryShape shape, uint32_t side,
                                                                                 const CktFloatRect& rect)
{
    const float x = rect.GetMinX();
    const float y = rect.GetMinY();
    const float w = rect.GetMaxX() - x;
    const float h = rect.GetMaxY() - y;
    // The depth comes from the height whatever the side.
    const float d = std::min(h / 10.0f, CktBoundaryManagerDetail::c_summaryDepth);
    // Points as (out, along): out beyond the side's edge, along the edge from its start.
    const float l = side <= 1 ? h : w;
    const auto place = [&](float out, float along) -> CktFloatPoint {
        switch (side) {
        case 0: return {x - out, y + along};
        case 1: return {x + w + out, y + along};
        case 2: return {x + along, y - out};
        default: return {x + along, y + h + out};
        }
    };
    Points points;
    const auto add = [&](std::initializer_list<std::pair<float, float>> list) {
        for (const auto& [out, along] : list)
            points.push_back(place(out, along));
    };
    // Except for the curve, each list is symmetric with its tip exactly in the middle: index 3 of
    // 7 for the elbows, 7 of 15 for the arc. GetSummaryAttachPoint takes the middle point as the
    // tip, so an edit must keep the count odd and the halves equal.
    switch (shape) {
    case kBoundaryShapeSummaryCurve:
        add({{-d, 0}, {d, 0}, {d, l}, {-d, l}});
        break;
    case kBoundaryShapeSummaryElbow:
        add({{-d, 0}, {0, 0}, {0, l / 2}, {d, l / 2}, {0, l / 2}, {0, l}, {-d, l}});
        break;
    case kBoundaryShapeSummaryShearedElbow: {
        const float m = l / 2 - d / 2;
        add({{-d, 0}, {0, d}, {0, m}, {d, l / 2}, {0, l - m}, {0, l - d}, {-d, l}});
        break;
    }
    case kBoundaryShapeSummaryArc: {
        // With l = 40 and d = 3, m is 17.75, so the straight part ends 2.25 before the middle and
        // leaves room for the tip.
        const float m = l / 2 - 0.75f * d;
        add({{-d, 0}, {-d / 2, 0}, {0, d / 2}, {0, d}, {0, m}, {0, m + d / 3}, {d / 3, l / 2}, {d / 2, l / 2}, {d / 3, l / 2},
             {0, l - m - d / 3}, {0, l - m}, {0, l - d}, {0, l - d / 2}, {-d / 2, l}, {-d, l}});
        break;
    }
    default:
        break;
    }
    return points;
}

// Gives the point where a connection meets the boundary, read from the cached outline. Without a
// containing topic the side becomes 4, which matches no case and gives the zero point for a curve.
CktFloatPoint CktMapViewBoundaryManager::GetSummaryAttachPoint(CktBoundary* boundary)
{
    const Points& outline = m_pController->GetBoundaryViewCache(boundary)->GetOutline();
    CktTopic* containing = boundary->GetContainingTopic();
    const uint32_t side = containing != nullptr ? containing->GetSummaryTopicSide() : 4;
    switch (CktBoundaryManagerDetail::ShapeOf(boundary)) {
    case kBoundaryShapeSummaryCurve: {
        // The curve's four points include no tip, so the middle of the bounding rectangle's outer
        // edge serves instead.
        const CktFloatRect r = CktMathUtilities::CalculatePointsBoundingRectangle(outline.data(), static_cast<int>(outline.size()));
        switch (side) {
        case 1: return {r.GetMaxX(), r.GetMinY() + r.height / 2};
        case 0: return {r.GetMinX(), r.GetMinY() + r.height / 2};
        case 2: return {r.GetMinX() + r.width / 2, r.GetMinY()};
        case 3: return {r.GetMinX() + r.width / 2, r.GetMaxY()};
        default: return {};
        }
    }
    case kBoundaryShapeSummaryElbow:
    case kBoundaryShapeSummaryShearedElbow:
    case kBoundaryShapeSummaryArc:
        return outline.empty() ? CktFloatPoint{} : outline[outline.size() / 2];
    default: {
        // Indexed by side in the order left, right, up, down; the check below keeps the index
        // within the table.
        static const CktFloatPoint directions[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        if (side > 3 || containing == nullptr)
            return {};
        const CktFloatRect& r = m_pController->GetTopicViewCache(containing)->m_topicRect;
        return GetAnchorPoint(boundary, directions[side], {r.GetMidX(), r.GetMidY()});
    }
    }
}

CktFloatPoint CktMapViewBoundaryManager::GetAnchorPoint(CktBoundary* boundary, const CktFloatPoint& direction,
                                                        const CktFloatPoint& origin)
{
    return GetBoundaryRenderer()->FindOutlinePoint(CktBoundaryManagerDetail::ShapeOf(boundary),
                                                   m_pController->GetBoundaryViewCache(boundary)->GetOutline(), direction, origin);
}

// Starts from the middle of the cached bounds, whereas GetSummaryAttachPoint starts from the
// middle of the topic.
CktFloatPoint CktMapViewBoundaryManager::GetAnchorPointFromCenter(CktBoundary* boundary, const CktFloatPoint& direction)
{
    const CktFloatRect& r = m_pController->GetBoundaryViewCache(boundary)->m_bounds;
    return GetAnchorPoint(boundary, direction, {r.x + r.width / 2, r.y + r.height / 2});
}

bool CktMapViewBoundaryManager::HitTestBoundary(CktBoundary* boundary, const CktFloatPoint& point, CktHitTestResult& result)
{
    using namespace CktBoundaryManagerDetail;
    if (boundary == nullptr || !m_pController->IsBoundaryVisible(boundary, false))
        return false;
    // A click on the collapse sign of the topic above belongs to the sign.
    if (CktTopic* topic = boundary->GetContainingTopic()) {
        CktTopic* parent = topic->GetParentTopic();
        if (parent != nullptr && parent != m_pController->GetCentralTopic()) {
            const CktFloatRect sign = CktMapViewStructureManager(m_pController).GetCollapseSignRect(parent);
            // A rectangle of zero width and height stands for no sign.
            if (!(sign.width == 0.0f && sign.height == 0.0f) && sign.ContainsPoint(point))
                return false;
        }
    }
    bool hit;
    if (IsSummaryBoundary(boundary)) {
        // A bracket is tested by its bounds plus a frame, not by its outline, so clicks beside its
        // thin line count too.
        CktFloatRect bounds = m_pController->GetObjectBounds(boundary);
        bounds.Inflate(c_summaryHitFrame, c_summaryHitFrame);
        hit = bounds.ContainsPoint(point);
    } else {
        hit = GetBoundaryRenderer()->HitTest(boundary, point);
    }
    // Tested even when the shape was hit, so on a selected boundary the frame wins and part code 1
    // tells it apart from the body. The frame can also accept a point that the shape test refused.
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group != nullptr && group->GetSelectionProperty()->HasDataModelObject(boundary) &&
        GetBoundaryRenderer()->HitTestFrame(m_pController->GetObjectBounds(boundary), point)) {
        result.m_partCode = 1;
        return true;
    }
    return hit;
}

// Boundaries accept no drops: the arguments are not read and the result is left untouched.
bool CktMapViewBoundaryManager::HitTestDropTarget(CktTopic*, const CktFloatPoint&, CktHitTestDropZoneResult&)
{
    return false;
}

/*
 * Computes where things sit around a topic in a map view: the room for lines, collapse sign and
 * outline, the points where connecting lines arrive and leave, the shape of such a line, and what
 * lies under a point. Sizes and positions are read from the topic's record in the controller's
 * view cache, so layout has to fill that record before points or hits are asked for. Margins are
 * computed earlier, and GetStructureMargins stores the shape part in the record on the way. Many
 * methods split by the topic's orientation into a horizontal and a vertical variant. Hit tests
 * reuse the rectangles of the geometry methods, and drops between siblings all end in
 * HitTestInsertion.
 */
#include "CktMapViewStructureManager.h"

#include "CktCollapseSignPlacement.h"

#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktGeometryUnits.h"
#include "CktHitTestDropZoneResult.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktHitTestResult.h"
#include "CktMap.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewController.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewMetrics.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewZoom.h"
#include "CktMathUtilities.h"
#include "CktOffsetProperty.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicShapeProperty.h"
#include "CktTopicCollection.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnitAttribute.h"
#include "CktVisibilityStyleProperty.h"
#include "SktStructureGeometry.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_RUNTIME_CLASS(CktMapViewStructureManager, CObject)

namespace CktStructureManagerDetail {

// The values are compared directly with what GetTopicSide and GetCollapseSignSide answer, so they
// must keep the same numbering. Up and down follow a y axis that grows downwards.
constexpr uint32_t c_sideLeft = 0;
constexpr uint32_t c_sideRight = 1;
constexpr uint32_t c_sideUp = 2;
constexpr uint32_t c_sideDown = 3;
// Half the collapse sign's size, and of the connection point's width.
constexpr float c_halfSign = 1.5f;
constexpr float c_halfConnectionPoint = 0.75f;
constexpr float c_lineMargin = 0.5f;
// A horizontal child closer than this gets no straight run.
constexpr float c_straightRunMinimum = 3.0f;
constexpr float c_elbowCorner = 2.0f;
constexpr float c_elbowTurn = 5.0f;
constexpr float c_thinLine = 0.1f;

// Values of the style's structure a style read from a file always has.
constexpr float c_defaultMainTopicLineWidth = 4.0f;
constexpr float c_defaultVerticalMainTopicLineWidth = 0.1f;

template <typename Value, typename Fallback>
auto ValueOr(const Value& value, Fallback fallback)
{
    // Both branches share one type chosen by the compiler, so a fallback of a different type from
    // the value can change the type of the result.
    return value.IsNull() ? fallback : value.GetValue();
}

// The spread of a sub-topic line from the parent's start point: with f the sub-topic's place
// among its siblings, the first, the second or the nearer of both alignments moves away by the
// distance D times the place.
float Spread(int32_t alignment, float f, float d, float scale)
{
    // The scale applies to alignments 1 and 2; alignment 3 has a fixed factor of 2. With f = 0.25,
    // d = 8 and scale 1 the results are 2, 6 and 4. Alignment 3 peaks at f = 0.5 with the full 8
    // and falls back to 0 at both ends.
    switch (alignment) {
    case 1:
        return scale * f * d;
    case 2:
        return scale * (1.0f - f) * d;
    case 3:
        return f < 0.5f ? 2.0f * f * d : 2.0f * (1.0f - f) * d;
    default:
        return 0.0f;
    }
}

float Degrees(float dx, float dy)
{
    return static_cast<float>(CktMathUtilities::RadiansToDegrees(CktMathUtilities::CalculateAngle(dx, dy)));
}

bool IsCentralTopic(CktTopic* topic)
{
    return (topic->GetTopicKind() & TopicKindRoot) != 0;
}

CktFloatRect CenteredRect(const CktFloatPoint& centre, float width, float height)
{
    return CktFloatRect(centre.x - width / 2.0f, centre.y - height / 2.0f, width, height);
}

CktFloatPoint TopicCenterOf(const CktTopicMapViewCache* record)
{
    return CktCollapseSignPlacement::TopicCenterOf(record);
}

CktFloatPoint ContentCenterOf(const CktTopicMapViewCache* record)
{
    return CktCollapseSignPlacement::ContentCenterOf(record);
}

} // namespace CktStructureManagerDetail

CktMapViewStructureManager::CktMapViewStructureManager(CktMapViewController* controller) : m_pController(controller) {}

CktMapViewStructureManager::~CktMapViewStructureManager() = default;

CktTopicMapViewCache* CktMapViewStructureManager::GetRecord(CktTopic* topic)
{
    return m_pController->GetTopicViewCache(topic);
}

CktStructureProperty* CktMapViewStructureManager::GetStructure()
{
    // Each link of the chain may be absent, and the answer is then null. Callers treat that the
    // same as a structure whose values are not set.
    CktMap* map = m_pController->GetDocument() != nullptr ? m_pController->GetDocument()->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    return style != nullptr ? style->GetStructureProperty() : nullptr;
}

float CktMapViewStructureManager::GetMainTopicLineWidth(bool horizontal)
{
    using namespace CktStructureManagerDetail;
    CktStructureProperty* structure = GetStructure();
    // The defaults differ widely by orientation, 4.0 against 0.1, so the flag must describe the
    // central topic's direction and not that of the topic being drawn.
    if (horizontal)
        return structure != nullptr ? ValueOr(structure->m_mainTopicLineWidth, c_defaultMainTopicLineWidth) : c_defaultMainTopicLineWidth;
    return structure != nullptr ? ValueOr(structure->m_verticalMainTopicLineWidth, c_defaultVerticalMainTopicLineWidth)
                                : c_defaultVerticalMainTopicLineWidth;
}

bool CktMapViewStructureManager::IsCollapseSignHidden()
{
    CktStructureProperty* structure = GetStructure();
    return structure != nullptr && CktStructureManagerDetail::ValueOr(structure->m_hideCollapseSign, false);
}

bool CktMapViewStructureManager::IsExpandable(CktTopic* topic)
{
    CktTopicCollection* subTopics = topic->GetSubTopicsToRead();
    // A null collection starts with a null position, so the loop is skipped and the decision falls
    // to the external data below.
    for (POSITION position = subTopics != nullptr ? subTopics->GetHeadPosition() : nullptr; position != nullptr;) {
        if (m_pController->IsTopicVisible(subTopics->GetNext(position), true))
            return true;
    }
    CktDocument* document = m_pController->GetDocument();
    // Topics that are not in the tree but known as external data count too, so the sign is offered
    // although no visible sub-topic was found.
    return document != nullptr && CktTopicCache::GetExternalTopicData(topic) != 0;
}

bool CktMapViewStructureManager::IsCollapsed(CktTopic* topic)
{
    return m_pController->IsTopicCollapsedInView(topic);
}

bool CktMapViewStructureManager::IsAttachedAtBottom(CktTopic* topic)
{
    // Floating topics keep their shape in the label setting and the others in the sub-topic
    // setting. With the line shape, connections meet the topic at its bottom line, which moves the
    // attachment height and the margins.
    if (topic->IsFloatingTopic())
        return CktMapViewTopicManager::GetLabelFloatingTopicShape(topic) == kLabelFloatingTopicShapeLine;
    return CktMapViewTopicManager::GetSubTopicShape(topic) == kSubTopicShapeLine;
}

float CktMapViewStructureManager::GetAttachmentY(CktTopic* topic)
{
    return GetAttachmentY(topic, GetRecord(topic));
}

float CktMapViewStructureManager::GetAttachmentY(CktTopic* topic, const CktTopicMapViewCache* record)
{
    return CktCollapseSignPlacement::AttachmentY(record, IsAttachedAtBottom(topic));
}

bool CktMapViewStructureManager::HasConnectionPoint(CktTopic* topic)
{
    // Pins belong to main topics in map and map template documents, outside the preview. The
    // checks run before the style is looked up.
    if (!topic->IsMainTopic() || m_pController->IsPreviewView())
        return false;
    CktDocument* document = m_pController->GetDocument();
    if (document == nullptr || !(document->IsMapDocument() || document->IsMapTemplateDocument()))
        return false;
    CktDocumentGroupProperty* group = document->GetDocumentGroupProperty();
    const CktVisibilityStyleProperty* style = group != nullptr ? group->GetVisibilityStyleProperty() : nullptr;
    // Pins are shown by default: a missing group, a missing style and a setting without a value
    // all answer true. An explicit hide setting turns them off.
    return style == nullptr || !CktStructureManagerDetail::ValueOr(style->m_hideTopicPins, false);
}

bool CktMapViewStructureManager::HitTestTopic(CktTopic* topic, const CktFloatPoint& point, CktHitTestResult& result)
{
    if (topic == nullptr)
        return false;
    // Small targets are tested before large ones, because the topic's rectangle at the end would
    // otherwise take their hits. A collapsed topic answers for its sign even when signs are
    // hidden, since it still shows one.
    if (!CktStructureManagerDetail::IsCentralTopic(topic) && (IsCollapsed(topic) || !IsCollapseSignHidden()) && GetCollapseSignHitRect(topic).ContainsPoint(point)) {
        result.m_pElement = topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), true)->GetCollapsedProperty();
        result.m_partCode = 2;
        return true;
    }
    // The pin comes after the sign, so where the two hit areas overlap the sign wins.
    if (HasConnectionPoint(topic) && GetConnectionPointHitRect(topic).ContainsPoint(point)) {
        result.m_pElement = topic->GetOffsetProperty();
        result.m_partCode = 2;
        return true;
    }
    const CktFloatRect s = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    const bool selected = group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
    // The frame widens the final rectangle test, so a click on the drawn selection frame still
    // counts as a click on the topic. It is zero for a topic that is not selected.
    const float frame = selected ? m_pController->GetSelectionFrameWidth() : 0.0f;
    // Width handles show on selected topics with text; hints come with the interaction managers.
    if (selected && !topic->GetTextProperty()->GetPlainText().IsEmpty() && HitTestEdgeHandles(topic, point, s, result))
        return true;

    const CktFloatMargin& inner = GetRecord(topic)->m_structureMargins;
    const struct {
        CktFloatRect strip;
        uint32_t part;
    } strips[] = {{CktFloatRect(s.GetMinX(), s.GetMinY(), inner.left, s.height), 3},
                  {CktFloatRect(s.GetMaxX() - inner.right, s.GetMinY(), inner.right, s.height), 4},
                  {CktFloatRect(s.GetMinX(), s.GetMinY(), s.width, inner.top), 5},
                  {CktFloatRect(s.GetMinX(), s.GetMaxY() - inner.bottom, s.width, inner.bottom), 6}};
    // The strips cover the margins just inside the shape bounds. Left and right span the full
    // height and are tested first, so a point in a corner reports 3 or 4 and not 5 or 6.
    for (const auto& strip : strips) {
        if (CktMathUtilities::IsPointInRect(point, strip.strip)) {
            result.m_pElement = topic->GetTopicShapeProperty();
            result.m_partCode = strip.part;
            return true;
        }
    }
    // A copy is taken because Inflate changes the rectangle; working on a reference would enlarge
    // the topic's record at each hit test.
    CktFloatRect rect = GetRecord(topic)->m_topicRect;
    rect.Inflate(frame, frame);
    if (rect.ContainsPoint(point)) {
        result.m_pElement = topic->GetTopicShapeProperty();
        result.m_partCode = 2;
        return true;
    }
    return false;
}

bool CktMapViewStructureManager::HitTestEdgeHandles(CktTopic*, const CktFloatPoint& point, const CktFloatRect& shapeBounds,
                                                    CktHitTestResult& result)
{
    // Dividing by the zoom keeps the handles the same size on screen: at a factor of 2, a distance
    // of 3 points covers 1.5 points of the map.
    const float zoom = CktMapViewZoom::GetZoomFactor(m_pController);
    CktFloatRect e = shapeBounds;
    e.Inflate(2.0f * c_millimetersPerPoint / zoom, 2.0f * c_millimetersPerPoint / zoom);
    if (e.IsNull())
        return false;
    // Half the width of a handle band. Each band is 6 points wide and centred on an edge that lies
    // 2 points outside the shape. On a very narrow topic the bands overlap, and the left one,
    // tested first, wins.
    const float s = 3.0f * c_millimetersPerPoint / zoom;
    if (CktFloatRect(e.GetMinX() - s, e.GetMinY(), 2.0f * s, e.height).ContainsPoint(point)) {
        result.m_partCode = 22;
        return true;
    }
    if (CktFloatRect(e.GetMaxX() - s, e.GetMinY(), 2.0f * s, e.height).ContainsPoint(point)) {
        result.m_partCode = 23;
        return true;
    }
    return false;
}

bool CktMapViewStructureManager::IsObjectInRect(CktDataModelObject* object, const CktFloatRect& rect)
{
    return object != nullptr && m_pController->GetObjectBounds(object).Intersects(rect);
}

void CktMapViewStructureManager::GetStructureMargins(CktTopic* topic, CktFloatMargin& margins, bool withDecorations)
{
    using namespace CktStructureManagerDetail;
    // The room is added to whatever the caller passed in. The central topic has no incoming line,
    // sign or pin, so it gets the plain line margin on both sides and skips the rest.
    if (IsCentralTopic(topic)) {
        margins.left += c_lineMargin;
        margins.right += c_lineMargin;
    } else {
        const uint32_t side = topic->GetTopicSide();
        const bool bottom = IsAttachedAtBottom(topic);
        if (!topic->IsFloatingTopic()) {
            float start = 0.0f, end = 0.0f, next = 0.0f;
            GetLineWidths(topic, start, end, next);
            // The line passes from its own end width to the start width of the next level, so the
            // wider of the two is reserved. With organic lines of width 4 at level 0 that is
            // max(0.8, 0.72) = 0.8.
            const float t = std::max(end, next);
            if (bottom)
                margins.bottom += t;
            (side == c_sideRight ? margins.right : margins.left) += t;
        }
        margins.left += c_lineMargin;
        margins.right += c_lineMargin;
        // Must follow the bottom line width added above: the sign's half-height is a minimum for
        // the bottom margin and is compared with what is already there.
        AddCollapseSignRoom(topic, margins);
        // Half the pin reaches into the topic on the side facing the centre: the left for a topic
        // on the right, the right for the others.
        if (topic->IsMainTopic())
            (side == c_sideRight ? margins.left : margins.right) += c_halfConnectionPoint;
    }
    if (withDecorations) {
        CktFloatMargin shape;
        m_pController->GetShapeManager()->AdjustRectForTopicShape(topic, shape);
        // The outline's share is stored on its own before it is merged, so the record keeps it
        // apart from the room for lines and sign. The content size must be known by then, because
        // the outline is computed from it.
        GetRecord(topic)->m_shapeMargins = shape;
        margins.left += shape.left;
        margins.right += shape.right;
        // Left and right add up because line, sign and outline lie side by side. Above and below
        // they may share the same room, so the larger one counts: a line of 0.8 and an outline of
        // 0.5 need 0.8.
        margins.top = std::max(margins.top, shape.top);
        margins.bottom = std::max(margins.bottom, shape.bottom);
    }
}

void CktMapViewStructureManager::AddCollapseSignRoom(CktTopic* topic, CktFloatMargin& margins)
{
    using namespace CktStructureManagerDetail;
    // No room is needed for the central topic, for a topic with nothing to expand, or for an open
    // topic while signs are hidden. A collapsed topic gets its room even with signs hidden.
    if (IsCentralTopic(topic) || !IsExpandable(topic) || (!IsCollapsed(topic) && IsCollapseSignHidden()))
        return;
    const CktFloatSize sign = CktMapViewMetrics::GetCollapseSignSize();
    switch (topic->GetCollapseSignSide()) {
    case c_sideLeft: margins.left += sign.width; break;
    case c_sideRight: margins.right += sign.width; break;
    case c_sideUp: margins.top += sign.height; break;
    case c_sideDown: margins.bottom += sign.height; break;
    default: break;
    }
    // On a topic attached at the bottom the sign is centred on the bottom line, so half of it
    // hangs below. A sign 3 high needs at least 1.5 there, and a larger margin is left as it is.
    if (topic->IsTopicHorizontal() && IsAttachedAtBottom(topic))
        margins.bottom = std::max(margins.bottom, sign.height / 2.0f);
}

void CktMapViewStructureManager::GetCollapseSignMargins(CktTopic* topic, CktFloatMargin& room)
{
    using namespace CktStructureManagerDetail;
    room = CktFloatMargin();
    if (IsCentralTopic(topic))
        return;
    // The bottom line room comes first, so the sign's half-height minimum counts only beyond it.
    CktFloatMargin before;
    if (!topic->IsFloatingTopic() && IsAttachedAtBottom(topic)) {
        float start = 0.0f, end = 0.0f, next = 0.0f;
        GetLineWidths(topic, start, end, next);
        before.bottom = std::max(end, next);
    }
    // The sign's share is the difference between the margins with and without it. With a line of
    // 0.8 and a sign 3 high beside the topic, the bottom goes from 0.8 to 1.5 and the share is
    // 0.7, not 1.5.
    CktFloatMargin after = before;
    AddCollapseSignRoom(topic, after);
    room.left = after.left - before.left;
    room.top = after.top - before.top;
    room.right = after.right - before.right;
    room.bottom = after.bottom - before.bottom;
}

CktFloatPoint CktMapViewStructureManager::GetAnchorPoint(CktDataModelObject* object, const CktFloatPoint& direction,
                                                         const CktFloatPoint* origin, float margin)
{
    // A null object and an object of a kind not handled below both give (0, 0), which a caller
    // cannot tell from a real point at the map's centre.
    if (object == nullptr)
        return CktFloatPoint{};
    if (object->IsKindOf(&CktTopic::classCktTopic))
        return GetTopicAnchorPoint(static_cast<CktTopic*>(object), direction, origin, margin);
    if (object->IsKindOf(&CktRelationship::classCktRelationship))
        return GetRelationshipAnchorPoint(static_cast<CktRelationship*>(object), direction, origin, margin);
    if (object->IsKindOf(&CktBoundary::classCktBoundary))
        return GetBoundaryAnchorPoint(static_cast<CktBoundary*>(object), direction, origin, margin);
    return CktFloatPoint{};
}

CktFloatPoint CktMapViewStructureManager::GetTopicAnchorPoint(CktTopic* topic, const CktFloatPoint& direction, const CktFloatPoint* origin,
                                                              float margin)
{
    CktMapViewShapeManager* shapes = m_pController->GetShapeManager();
    // A null origin means that the ray starts at the centre of the topic's shape.
    return origin != nullptr ? shapes->GetTopicEdgePoint(topic, direction, *origin, margin)
                             : shapes->GetTopicEdgePointFromCenter(topic, direction, margin);
}

CktFloatPoint CktMapViewStructureManager::GetRelationshipAnchorPoint(CktRelationship* relationship, const CktFloatPoint&,
                                                                     const CktFloatPoint*, float)
{
    // A relationship is a curve without an area, so there is no edge to search: the middle of the
    // curve serves for each direction, origin and margin.
    return m_pController->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
}

CktFloatPoint CktMapViewStructureManager::GetBoundaryAnchorPoint(CktBoundary* boundary, const CktFloatPoint& direction,
                                                                 const CktFloatPoint* origin, float)
{
    CktMapViewBoundaryManager boundaries(m_pController);
    // As with topics, a missing origin stands for the centre. The margin has no effect on a
    // boundary.
    return origin != nullptr ? boundaries.GetAnchorPoint(boundary, direction, *origin)
                             : boundaries.GetAnchorPointFromCenter(boundary, direction);
}

void CktMapViewStructureManager::GetLineWidths(CktTopic* topic, float& start, float& end, float& nextStart)
{
    using namespace CktStructureManagerDetail;
    // The thin width is set first because it is the answer for topics outside the central tree and
    // for each value that the code below does not replace.
    start = end = nextStart = c_thinLine;
    if (topic->IsOutsideCentralTree())
        return;
    CktStructureProperty* structure = GetStructure();
    CktTopic* central = m_pController->GetCentralTopic();
    // The direction of the central topic decides for the whole tree. Without a central topic the
    // lines count as horizontal, which selects the wider default.
    const bool horizontal = central == nullptr || central->IsTopicHorizontal();
    const float w = GetMainTopicLineWidth(horizontal);
    const bool organic = structure != nullptr && ValueOr(structure->m_useOrganicLines, false);
    const uint32_t level = topic->GetLevel();
    // Without organic lines the first level starts at full width and the other values stay thin;
    // deeper levels are thin throughout.
    if (!organic) {
        if (level == 0)
            start = w;
        return;
    }
    switch (level) {
    // Each level's nextStart equals the start of the level below, so the lines join without a
    // step. With w = 4 the starts run 4, 0.72 and 0.44. If a factor changes here, its partner in
    // the next case must change with it.
    case 0: start = w; end = 0.2f * w; nextStart = 0.18f * w; break;
    case 1: start = 0.18f * w; end = 0.12f * w; nextStart = 0.11f * w; break;
    case 2: start = 0.11f * w; end = 0.1f * w; break;
    default: break;
    }
}

void CktMapViewStructureManager::GetStackOverhangs(CktTopic*, float& firstHorizontal, float& secondHorizontal, float& firstVertical,
                                                   float& secondVertical)
{
    firstHorizontal = secondHorizontal = firstVertical = secondVertical = 0.0f;
}

float CktMapViewStructureManager::GetParentGap(CktTopic* topic)
{
    using namespace CktStructureManagerDetail;
    // Below the first level the gap is a setting: the parent's own distance plus the style's
    // spacing, which counts as zero when unset. A topic without a parent has no gap.
    if (!topic->IsMainTopic()) {
        CktTopic* parent = topic->GetParentTopic();
        if (parent == nullptr)
            return 0.0f;
        CktStructureProperty* structure = GetStructure();
        const float spacing = structure != nullptr ? CktUnitAttribute::Bounded(ValueOr(structure->m_parentChildSpacing, 0.0f)) : 0.0f;
        return CktMapViewTopicManager::GetDistanceFromParent(parent) + spacing;
    }
    CktTopic* central = m_pController->GetCentralTopic();
    if (central == nullptr || m_pController->GetLayoutManager() == nullptr)
        return 0.0f;
    // For main topics the gap is measured between the placed rectangles, so both must have been
    // laid out before.
    const CktFloatRect b = m_pController->GetObjectBounds(topic);
    const CktFloatRect bc = m_pController->GetObjectBounds(central);
    float o1h = 0.0f, o2h = 0.0f, o1v = 0.0f, o2v = 0.0f;
    const EktSubTopicsConnectionPoint point = CktMapViewTopicManager::GetSubTopicsConnectionPoint(central);
    if (point != kSubTopicsConnectionPointCenter && point != kSubTopicsConnectionPointInside)
        GetStackOverhangs(topic, o1h, o2h, o1v, o2v);
    switch (topic->GetTopicSide()) {
    // Distance between the facing edges, not below zero for overlapping topics. A left edge at 40
    // and a central right edge at 15 give 25 when there is no overhang.
    case c_sideRight: return std::max(0.0f, b.GetMinX() - o1h - bc.GetMaxX());
    // On the negative side the distances from the origin are compared: edges at -40 and -15 give
    // 40 - 15 = 25. This counts on the central topic reaching over the origin and the main topic
    // lying fully beyond it.
    case c_sideLeft: return std::max(0.0f, std::fabs(b.GetMaxX()) - o2h - std::fabs(bc.GetMinX()));
    case c_sideDown: return std::max(0.0f, b.GetMinY() - o2v - bc.GetMaxY());
    case c_sideUp: return std::max(0.0f, std::fabs(b.GetMaxY()) - o1v - std::fabs(bc.GetMinY()));
    default: return 0.0f;
    }
}

void CktMapViewStructureManager::GetConnectionRect(CktTopic* topic, CktFloatRect& rect)
{
    GetConnectionRect(topic, GetRecord(topic), rect);
}

void CktMapViewStructureManager::GetConnectionRect(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatRect& rect)
{
    // Starts with the topic's own rectangle, which is the whole answer when the parent is none of
    // the three kinds or has an empty rectangle.
    rect = record->m_topicRect;
    CktDataModelObject* parent = topic->GetParentDataModelObject();
    CktFloatRect parentRect;
    if (CktTopic* parentTopic = dynamic_cast<CktTopic*>(parent)) {
        parentRect = GetRecord(parentTopic)->m_topicRect;
    } else if (CktRelationship* relationship = dynamic_cast<CktRelationship*>(parent)) {
        const CktFloatPoint middle = m_pController->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
        // The middle of the curve is widened to a rectangle of 1 by 1. A rectangle without size
        // would count as empty below, and the connection to the curve would drop out of the
        // result.
        parentRect = CktStructureManagerDetail::CenteredRect(middle, 1.0f, 1.0f);
    } else if (CktBoundary* boundary = dynamic_cast<CktBoundary*>(parent)) {
        parentRect = m_pController->GetBoundaryViewCache(boundary)->m_bounds;
    }
    if (!parentRect.IsEmpty())
        rect.Union(parentRect);
}

void CktMapViewStructureManager::GetTopicCenter(CktTopic* topic, CktFloatPoint& point)
{
    point = CktStructureManagerDetail::TopicCenterOf(GetRecord(topic));
}

void CktMapViewStructureManager::GetContentCenter(CktTopic* topic, CktFloatPoint& point)
{
    point = CktStructureManagerDetail::ContentCenterOf(GetRecord(topic));
}

void CktMapViewStructureManager::GetHorizontalEdgePoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    CktFloatPoint p;
    GetTopicCenter(topic, p);
    const float w = record->m_measuredSize.width;
    const float yk = GetAttachmentY(topic);
    const uint32_t side = topic->GetTopicSide();
    first = CktFloatPoint{p.x - w / 2.0f, yk};
    second = CktFloatPoint{p.x + w / 2.0f, yk};
    // The first point is the end facing the centre and the second the outer end. For a topic on
    // the left the facing end is its right edge, hence the swap; the changes below rely on this
    // order.
    if (side == c_sideLeft)
        std::swap(first, second);
    const float l = IsAttachedAtBottom(topic) ? 0.0f : 1.0f;
    const EktSubTopicsAlignment alignment = CktMapViewTopicManager::GetEffectiveSubTopicsAlignment(topic);
    // With the sign below and the sub-topics aligned to the top or bottom, the outer end moves
    // inwards past the side extension. The sign of the change differs because the outer end is the
    // left edge for a topic on the left.
    if ((alignment == kSubTopicsAlignmentTop || alignment == kSubTopicsAlignmentBottom) && topic->GetCollapseSignSide() == c_sideDown) {
        if (side == c_sideLeft)
            second.x += record->GetSecondSideExtension().width + l;
        else
            second.x -= record->GetFirstSideExtension().width + l;
    } else if (topic->IsFloatingTopic()) {
        // For floating topics only the first point moves, by a small step or by the extension,
        // depending on the growth. Growth in another direction leaves both points at the edges.
        const uint32_t growth = topic->GetTopicGrowth();
        if (growth == TopicGrowthRight)
            first.x += l;
        else if (growth == TopicGrowthLeft)
            first.x -= record->GetFirstSideExtension().width;
    }
}

void CktMapViewStructureManager::GetVerticalEdgePoints(CktTopic* topic, CktFloatPoint& first, CktFloatPoint& second)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    CktFloatPoint p;
    GetTopicCenter(topic, p);
    // The measured width includes the extension on the right, so half of it is taken off to find
    // the middle of the rest: width 50 with an extension of 10 moves the middle from 25 to 20.
    const float x = p.x - record->GetFirstSideExtension().width / 2.0f;
    const float h = record->m_measuredSize.height;
    first = CktFloatPoint{x, p.y - h / 2.0f};
    second = CktFloatPoint{x, p.y + h / 2.0f};
    // When no sub-topic line leaves downwards, the bottom margin is cut off so that the point ends
    // at the content and not at the room kept for lines.
    if (!IsExpandable(topic) || IsCollapsed(topic) || (topic->IsFloatingTopic() && topic->GetTopicGrowth() == TopicGrowthUp))
        second.y -= record->m_structureMargins.bottom;
    if (topic->GetTopicSide() == c_sideDown)
        std::swap(first, second);
}

CktFloatRect CktMapViewStructureManager::GetConnectionPointRect(CktTopic* topic)
{
    return GetConnectionPointRectOfSize(topic, CktMapViewMetrics::GetConnectionPointSize());
}

CktFloatRect CktMapViewStructureManager::GetConnectionPointHitRect(CktTopic* topic)
{
    return GetConnectionPointRectOfSize(topic, CktMapViewMetrics::GetConnectionPointHitSize());
}

CktFloatRect CktMapViewStructureManager::GetConnectionPointRectOfSize(CktTopic* topic, const CktFloatSize& size)
{
    CktFloatPoint first, second;
    // The pin is centred on the end that faces the central topic. The drawn and the clickable
    // rectangle share this centre and differ in size alone, so they cannot drift apart.
    GetHorizontalEdgePoints(topic, first, second);
    return CktStructureManagerDetail::CenteredRect(first, size.width, size.height);
}

void CktMapViewStructureManager::GetCollapseSignCenter(CktTopic* topic, CktFloatPoint& point)
{
    if (topic->IsTopicHorizontal())
        GetCollapseSignCenterHorizontal(topic, point);
    else
        GetCollapseSignCenterVertical(topic, point);
}

void CktMapViewStructureManager::GetCollapseSignCenter(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point)
{
    // The same split as above, but with the record given by the caller, so a sign can be placed
    // from values that need not be the ones in the view cache.
    if (topic->IsTopicHorizontal())
        GetCollapseSignCenterHorizontal(topic, record, point);
    else
        GetCollapseSignCenterVertical(topic, record, point);
}

void CktMapViewStructureManager::GetCollapseSignCenterHorizontal(CktTopic* topic, CktFloatPoint& point)
{
    GetCollapseSignCenterHorizontal(topic, GetRecord(topic), point);
}

void CktMapViewStructureManager::GetCollapseSignCenterHorizontal(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point)
{
    CktCollapseSignPlacement::Decisions decisions;
    decisions.side = topic->GetCollapseSignSide();
    decisions.growth = topic->GetTopicGrowth();
    // Only what the sign's side and the growth leave open is looked up.
    const uint32_t side = decisions.side;
    const bool beside = (side == CktCollapseSignPlacement::kSideLeft || side == CktCollapseSignPlacement::kSideRight) &&
                        !(decisions.growth == TopicGrowthLeftAndRight && side == CktCollapseSignPlacement::kSideUp);
    // The attachment height matters for a sign on the left or right; above or below, the lookup is
    // skipped and the flag stays false.
    decisions.attachedAtBottom = side != CktCollapseSignPlacement::kSideUp && side != CktCollapseSignPlacement::kSideDown &&
                                 IsAttachedAtBottom(topic);
    // A tree is relevant when the sign is not beside the topic. The two offsets then give the
    // position of the trunk, so that the sign sits on the line the sub-topics hang from.
    decisions.tree = !beside && topic->IsTopicGrowthTree();
    if (decisions.tree)
        GetTreeLineOffsets(topic, decisions.fromLeft, decisions.fromRight);
    point = CktCollapseSignPlacement::CenterHorizontal(record, decisions);
}

void CktMapViewStructureManager::GetCollapseSignCenterVertical(CktTopic* topic, CktFloatPoint& point)
{
    GetCollapseSignCenterVertical(topic, GetRecord(topic), point);
}

void CktMapViewStructureManager::GetCollapseSignCenterVertical(CktTopic* topic, const CktTopicMapViewCache* record, CktFloatPoint& point)
{
    CktCollapseSignPlacement::Decisions decisions;
    decisions.side = topic->GetCollapseSignSide();
    // For a side beyond the four known ones the point keeps the caller's value, so the caller
    // should set it before the call.
    if (decisions.side <= CktCollapseSignPlacement::kSideDown)
        point = CktCollapseSignPlacement::CenterVertical(record, decisions);
}

CktFloatRect CktMapViewStructureManager::GetCollapseSignRect(CktTopic* topic)
{
    return GetCollapseSignRectOfSize(topic, CktMapViewMetrics::GetCollapseSignSize());
}

CktFloatRect CktMapViewStructureManager::GetCollapseSignHitRect(CktTopic* topic)
{
    return GetCollapseSignRectOfSize(topic, CktMapViewMetrics::GetCollapseSignHitSize());
}

CktFloatRect CktMapViewStructureManager::GetCollapseSignRectOfSize(CktTopic* topic, const CktFloatSize& size)
{
    // A topic with nothing to expand has no sign and gives a default rectangle. HitTestTopic
    // relies on this, because it does not ask IsExpandable itself.
    if (!IsExpandable(topic))
        return CktFloatRect();
    CktFloatPoint centre;
    GetCollapseSignCenter(topic, centre);
    return CktStructureManagerDetail::CenteredRect(centre, size.width, size.height);
}

void CktMapViewStructureManager::GetIncomingConnectionPoint(CktTopic* topic, CktFloatPoint& point)
{
    if (topic->IsTopicHorizontal())
        GetIncomingConnectionPointHorizontal(topic, point);
    else
        GetIncomingConnectionPointVertical(topic, point);
}

void CktMapViewStructureManager::GetIncomingConnectionPointHorizontal(CktTopic* topic, CktFloatPoint& point)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const float h = record->m_measuredSize.height;
    const float er = record->GetFirstSideExtension().width;
    const float el = record->GetSecondSideExtension().width;
    CktFloatPoint p;
    GetTopicCenter(topic, p);
    const uint32_t side = topic->GetTopicSide();
    // From the left or right the line arrives at the stored anchor. From above or below it arrives
    // at the middle of the part between the extensions: width 60, left extension 10 and right
    // extension 20 put it 5 left of the topic's centre.
    if (side == c_sideLeft || side == c_sideRight)
        point = CktFloatPoint{record->m_anchorPoint.x, GetAttachmentY(topic)};
    else if (side == c_sideUp)
        point = CktFloatPoint{p.x - er / 2.0f + el / 2.0f, p.y + h / 2.0f};
    else if (side == c_sideDown)
        point = CktFloatPoint{p.x - er / 2.0f + el / 2.0f, p.y - h / 2.0f};
    CktTopic* parent = topic->GetParentTopic();
    // The rest serves topics above a vertical parent. Callouts and all other positions keep the
    // point found so far.
    if ((topic->GetTopicKind() & TopicKindsCallout) != 0 || parent == nullptr || !parent->IsTopicVertical() || side != c_sideUp)
        return;
    const EktSubTopicsAlignment alignment = CktMapViewTopicManager::GetSubTopicsAlignment(topic);
    if (CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic) == kSubTopicsConnectionPointOutside ||
        (alignment != kSubTopicsAlignmentTop && alignment != kSubTopicsAlignmentBottom))
        return;
    // The outgoing points show where the topic's own sub-topic lines start. Taking their x puts
    // the incoming line in one vertical with them; only x is used, so the line still arrives at
    // the bottom edge.
    CktFloatPoint a, b;
    GetOutgoingConnectionPoints(topic, a, b, 1.0f);
    // Growth to the left uses the left start and growth to the right the right one. With any other
    // growth the line stays at the middle.
    const uint32_t growth = topic->GetTopicGrowth();
    if (growth == TopicGrowthLeft)
        point.x = a.x;
    else if (growth == TopicGrowthRight)
        point.x = b.x;
}

void CktMapViewStructureManager::GetIncomingConnectionPointVertical(CktTopic* topic, CktFloatPoint& point)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const float h = record->m_measuredSize.height;
    const float er = record->GetFirstSideExtension().width;
    CktFloatPoint p;
    GetTopicCenter(topic, p);
    // On the left the extension is subtracted from the anchor, on the right the anchor is used as
    // it is. Above and below, the line meets the edge facing the parent, in the middle of the
    // width without the first extension. An unknown side leaves the point unchanged.
    switch (topic->GetTopicSide()) {
    case c_sideLeft: point = CktFloatPoint{record->m_anchorPoint.x - er, GetAttachmentY(topic)}; break;
    case c_sideRight: point = CktFloatPoint{record->m_anchorPoint.x, GetAttachmentY(topic)}; break;
    case c_sideUp: point = CktFloatPoint{p.x - er / 2.0f, p.y + h / 2.0f}; break;
    case c_sideDown: point = CktFloatPoint{p.x - er / 2.0f, p.y - h / 2.0f}; break;
    default: break;
    }
}

void CktMapViewStructureManager::GetTreeLineOffsets(CktTopic* topic, float& fromLeft, float& fromRight)
{
    fromLeft = fromRight = 0.0f;
    if (!topic->IsTopicGrowthTree())
        return;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const float w = record->m_measuredSize.width;
    const float el = record->GetSecondSideExtension().width;
    const float er = record->GetFirstSideExtension().width;
    const EktSubTopicsConnectionPoint point = CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic);
    if (point == kSubTopicsConnectionPointCenter ||
        (point == kSubTopicsConnectionPointInside && topic->GetTopicGrowth() == TopicGrowthLeftAndRight)) {
        // Both offsets point to the middle of the part between the extensions. Width 60 with
        // extensions of 10 and 20 leaves 30, so the trunk is 25 from the left and 35 from the
        // right, together 60.
        const float inner = w - (el + er);
        fromLeft = el + inner / 2.0f;
        fromRight = er + inner / 2.0f;
    } else if (point == kSubTopicsConnectionPointInside) {
        // Here each offset describes another trunk, so they do not add up to the width. With width
        // 60, extensions 10 and 20 and d = 5, growth to the left puts the trunk 35 from the left
        // edge, and growth to the right puts it 45 from the right edge. The limit to w keeps d
        // within a narrow topic.
        const float d = std::min(CktMapViewMetrics::GetCollapseSignDistance(), w);
        fromLeft = w - (d + er);
        fromRight = w - (el + d);
    }
}

void CktMapViewStructureManager::GetOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f)
{
    // The first point serves lines to the left or one end of a vertical topic, the second the
    // opposite one. The last argument is the sub-topic's place among its siblings from 0 to 1, and
    // it matters for the Spread connection point alone.
    if (topic->IsTopicHorizontal())
        GetOutgoingConnectionPointsHorizontal(topic, a, b, f);
    else
        GetOutgoingConnectionPointsVertical(topic, a, b, f);
}

void CktMapViewStructureManager::GetOutgoingConnectionPointsHorizontal(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatRect& r = record->m_topicRect;
    const float w = record->m_measuredSize.width;
    const float el = record->GetSecondSideExtension().width;
    const float er = record->GetFirstSideExtension().width;
    const EktSubTopicsConnectionPoint cp = CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic);
    const uint32_t growth = topic->GetTopicGrowth();
    const bool tree = topic->IsTopicGrowthTree();
    CktFloatPoint p, q;
    GetTopicCenter(topic, p);
    GetContentCenter(topic, q);

    float y0 = GetAttachmentY(topic);
    float xe = q.x;
    // Chooses the end towards which Spread moves the start points. Beside the topic it is the
    // outer edge on the sign's side; with the sign above or below it is the content centre, and a
    // tree with an inside or centre connection starts at mid-height.
    switch (topic->GetCollapseSignSide()) {
    case c_sideRight: xe = p.x + w / 2.0f; break;
    case c_sideLeft: xe = p.x - w / 2.0f; break;
    default:
        if (tree && (cp == kSubTopicsConnectionPointInside || cp == kSubTopicsConnectionPointCenter))
            y0 = p.y;
        break;
    }
    a.y = b.y = y0;
    // The trunk's distance from the edge is limited to the topic's width, so a topic narrower than
    // that distance does not get its trunk placed outside by it.
    const float d = std::min(CktMapViewMetrics::GetCollapseSignDistance(), r.width);
    // The trunk of a tree, inside the topic on the side it grows from.
    const float trunkLeft = r.GetMaxX() - d - er;
    const float trunkRight = r.GetMinX() + d + el;
    switch (cp) {
    case kSubTopicsConnectionPointCenter:
        a.x = b.x = q.x;
        break;
    case kSubTopicsConnectionPointOutside:
        a.x = p.x - w / 2.0f;
        b.x = p.x + w / 2.0f;
        break;
    case kSubTopicsConnectionPointSpread: {
        float xs = q.x;
        if (tree && growth == TopicGrowthLeft)
            xs = trunkLeft;
        else if (tree && growth == TopicGrowthRight)
            xs = trunkRight;
        // The distance is negative for a sign on the left, so the absolute value is taken to keep
        // a left of b. With xs = 20, xe = 30, alignment 1 and f = 0.25 the result is 2 * 0.25 * 10
        // = 5, which gives 15 and 25.
        const float e = std::fabs(Spread(CktMapViewTopicManager::GetSubTopicsAlignment(topic), f, xe - xs, 2.0f));
        a.x = xs - e;
        b.x = xs + e;
        break;
    }
    case kSubTopicsConnectionPointInside:
        // Both points coincide on the trunk for growth to one side. For growth to both sides they
        // meet at the end on the sign's side. For other growth x is left as the caller passed it,
        // while y has been set above.
        if (growth == TopicGrowthLeft)
            a.x = b.x = trunkLeft;
        else if (growth == TopicGrowthRight)
            a.x = b.x = trunkRight;
        else if (growth == TopicGrowthLeftAndRight)
            a.x = b.x = xe;
        break;
    default:
        break;
    }
}

void CktMapViewStructureManager::GetOutgoingConnectionPointsVertical(CktTopic* topic, CktFloatPoint& a, CktFloatPoint& b, float f)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const float h = record->m_measuredSize.height;
    CktFloatPoint p;
    GetTopicCenter(topic, p);
    const float x = p.x - record->GetFirstSideExtension().width / 2.0f;
    const uint32_t cs = topic->GetCollapseSignSide();
    // With the sign beside the topic the end equals the centre, so the spread below has no
    // distance to work with and both lines start at mid-height.
    const float ys = cs == c_sideUp ? p.y - h / 2.0f : cs == c_sideDown ? p.y + h / 2.0f : p.y;
    switch (CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic)) {
    case kSubTopicsConnectionPointCenter:
        a = b = CktFloatPoint{x, p.y};
        break;
    case kSubTopicsConnectionPointOutside:
        a = CktFloatPoint{x, p.y - h / 2.0f};
        b = CktFloatPoint{x, p.y + h / 2.0f};
        break;
    case kSubTopicsConnectionPointSpread: {
        // The scale is 1 here against 2 in the horizontal variant, so at full spread the points
        // reach the topic's edge and do not pass it.
        const float e = std::fabs(Spread(CktMapViewTopicManager::GetSubTopicsAlignment(topic), f, ys - p.y, 1.0f));
        a = CktFloatPoint{x, p.y + e};
        b = CktFloatPoint{x, p.y - e};
        break;
    }
    case kSubTopicsConnectionPointInside:
        // Lines start inside the topic: from its centre.
        a = b = p;
        break;
    default:
        break;
    }
}

void CktMapViewStructureManager::GetCentralOutgoingConnectionPoints(CktTopic* topic, CktFloatPoint& centre, CktFloatPoint& a,
                                                                    CktFloatPoint& b, float f)
{
    if (topic->IsTopicHorizontal())
        GetCentralOutgoingConnectionPointsHorizontal(topic, centre, a, b, f);
    else
        GetCentralOutgoingConnectionPointsVertical(topic, centre, a, b, f);
}

void CktMapViewStructureManager::GetCentralOutgoingConnectionPointsHorizontal(CktTopic* topic, CktFloatPoint& centre,
                                                                              CktFloatPoint& a, CktFloatPoint& b, float f)
{
    using namespace CktStructureManagerDetail;
    const CktTopicMapViewCache* record = GetRecord(topic);
    const CktFloatRect& r = record->m_topicRect;
    const float el = record->GetSecondSideExtension().width;
    const float er = record->GetFirstSideExtension().width;
    const float w = GetMainTopicLineWidth(true);
    const uint32_t growth = topic->GetTopicGrowth();
    GetTopicCenter(topic, centre);
    // Both points start at the same place, half a line width above the centre, and the cases below
    // change x alone. A connection point not listed keeps this common start.
    a = b = CktFloatPoint{centre.x, centre.y - w / 2.0f};
    const float d = std::min(CktMapViewMetrics::GetCollapseSignDistance(), r.width);
    switch (CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic)) {
    case kSubTopicsConnectionPointCenter:
        // The two starts lie one line width apart: with w = 4 and the centre at 0 they are at -2
        // and 2.
        a.x = centre.x - w / 2.0f;
        b.x = centre.x + w / 2.0f;
        break;
    case kSubTopicsConnectionPointOutside:
        a.x = r.GetMinX();
        b.x = r.GetMaxX();
        break;
    case kSubTopicsConnectionPointSpread: {
        CktFloatPoint q;
        GetContentCenter(topic, q);
        float xs = q.x;
        if (topic->IsTopicGrowthTree() && growth == TopicGrowthLeft)
            xs = r.GetMaxX() - d - er;
        else if (topic->IsTopicGrowthTree() && growth == TopicGrowthRight)
            xs = r.GetMinX() + d + el;
        // The distance to the right edge is not negative here, so no absolute value is needed.
        // With xs = 0, a right edge at 20, alignment 1, f = 0.5 and w = 4, the spread is 10 and
        // the points lie at -14 and 14.
        const float e = Spread(CktMapViewTopicManager::GetSubTopicsAlignment(topic), f, r.GetMaxX() - xs, 1.0f);
        a.x = xs - e - w;
        b.x = xs + e + w;
        break;
    }
    case kSubTopicsConnectionPointInside:
        // For growth to one side both starts share the trunk, which is measured from the edge
        // opposite to the growth and moved one line width towards it or away from it. For both
        // sides the points part by one line width each from the centre.
        if (growth == TopicGrowthLeft) {
            a.x = b.x = r.GetMaxX() - d - er - w;
        } else if (growth == TopicGrowthRight) {
            a.x = b.x = r.GetMinX() + d + el + w;
        } else if (growth == TopicGrowthLeftAndRight) {
            a.x = centre.x - w;
            b.x = centre.x + w;
        }
        break;
    default:
        break;
    }
}

void CktMapViewStructureManager::GetCentralOutgoingConnectionPointsVertical(CktTopic* topic, CktFloatPoint& centre,
                                                                            CktFloatPoint& a, CktFloatPoint& b, float f)
{
    using namespace CktStructureManagerDetail;
    const CktFloatRect& r = GetRecord(topic)->m_topicRect;
    const float w = GetMainTopicLineWidth(false);
    GetTopicCenter(topic, centre);
    a = b = CktFloatPoint{centre.x - w / 2.0f, centre.y};
    switch (CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic)) {
    case kSubTopicsConnectionPointCenter:
        a.y = centre.y - w / 2.0f;
        b.y = centre.y + w / 2.0f;
        break;
    case kSubTopicsConnectionPointOutside:
        a.y = r.GetMinY();
        b.y = r.GetMaxY();
        break;
    case kSubTopicsConnectionPointSpread: {
        // The distance to the top edge is negative, so e is not above zero and a ends up as the
        // upper point. With the centre at 0, the top at -20, alignment 1, f = 0.5 and w = 0.1, e
        // is -10 and the points are a = -9.9 and b = 9.9.
        const float e = Spread(CktMapViewTopicManager::GetSubTopicsAlignment(topic), f, r.GetMinY() - centre.y, 1.0f);
        b.y = centre.y - e - w;
        a.y = centre.y + e + w;
        break;
    }
    case kSubTopicsConnectionPointInside:
        a = b = centre;
        break;
    default:
        break;
    }
}

void CktMapViewStructureManager::ComputeConnectionShape(SktStructureGeometry& geometry, EktSubTopicsConnectionStyle style,
                                                        EktSubTopicsConnectionPoint point, bool across, bool)
{
    using namespace CktStructureManagerDetail;
    const CktFloatPoint& s = geometry.m_startPoint;
    const CktFloatPoint& e = geometry.m_endPoint;
    const float w = geometry.m_startWidth;
    const float gap = geometry.m_parentGap;
    float h, a1, a2;
    if (across) {
        // The length is measured along the main direction, x when across is set and y otherwise,
        // and half the start width is added. From x = 0 to x = 30 with a width of 4 it is 32.
        h = std::fabs(s.x - e.x) + w / 2.0f;
        // The first angle follows the real slope between the points, the second lies along one
        // axis. Slanted and curved styles use the first, elbows the second.
        a1 = Degrees(e.x - s.x, e.y - s.y);
        a2 = Degrees(e.x - s.x, 0.0f);
    } else {
        h = std::fabs(s.y - e.y) + w / 2.0f;
        a1 = Degrees(s.y - e.y, e.x - s.x);
        a2 = Degrees(0.0f, e.y - s.y);
    }
    // The corner may use no more than half the length and half the gap. With h = 32 and a gap of
    // 20, m is min(16, 10) = 10 and the part beyond the gap is 12.
    const float m = std::min(h / 2.0f, gap / 2.0f);
    const float run = std::max(0.0f, h - gap);

    // All shape fields are reset before the style is looked at, so a geometry object that served
    // another style keeps nothing of it. A style not listed below ends as a plain line with zeros.
    geometry.m_turnAngle = 0.0f;
    geometry.m_bend = 0.0f;
    geometry.m_cornerSize = 0.0f;
    geometry.m_runLength = 0.0f;
    geometry.m_cornerStyle = 0;
    geometry.m_curved = 0;
    switch (style) {
    case kSubTopicsConnectionStyleStraight:
        geometry.m_turnAngle = a1;
        // The condition covers the whole choice: a vertical line keeps its run at any length, a
        // horizontal one only when it is longer than 3.
        geometry.m_runLength = !across || h > c_straightRunMinimum ? run : 0.0f;
        break;
    case kSubTopicsConnectionStyleArc:
    case kSubTopicsConnectionStyleCurve:
        geometry.m_turnAngle = a1;
        // Arc and curve differ in this one number; angle, run and curved flag are the same for
        // both.
        geometry.m_bend = style == kSubTopicsConnectionStyleArc ? 0.01f : 0.5f;
        geometry.m_runLength = run;
        geometry.m_curved = 1;
        break;
    case kSubTopicsConnectionStyleElbow:
    case kSubTopicsConnectionStyleRoundedElbow:
    case kSubTopicsConnectionStyleShearedElbow:
    case kSubTopicsConnectionStyleAngle: {
        const bool outside = point == kSubTopicsConnectionPointOutside;
        // Only an outside connection gets a corner, at most 2 and smaller when space is short: a
        // gap of 3 limits m to 1.5 and the corner with it. For other connection points the corner
        // is 0 as long as m is not negative.
        const float c = outside ? std::min(m, c_elbowCorner) : std::min(m, 0.0f);
        geometry.m_turnAngle = outside ? a2 : 0.0f;
        geometry.m_cornerSize = c;
        const float turn = style == kSubTopicsConnectionStyleElbow ? 0.0f : c_elbowTurn;
        // The run leaves space for turn and corner but covers at least the part beyond the gap.
        // With h = 32, gap 20 and corner 2, a plain elbow gets 30 and the other elbow styles 25,
        // both more than 12.
        geometry.m_runLength = std::max({h - turn - c, 0.0f, h - gap});
        geometry.m_cornerStyle = style == kSubTopicsConnectionStyleRoundedElbow ? 1 : style == kSubTopicsConnectionStyleShearedElbow ? 2 : 0;
        break;
    }
    default:
        break;
    }
}

bool CktMapViewStructureManager::HitTestDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                   CktHitTestDropZoneResult& result)
{
    CktMapViewDndManager* dnd = m_pController->GetInteractionManagers()->GetDndManager();
    // The topic itself comes first, then the zones on it, then the gaps between its sub-topics, so
    // a point in several areas gets the earliest of these. The mask can switch each stage off.
    if ((mask & CktHitTestDropZoneResult::ZoneTopic) != 0 && dnd->GetTopicDropTargetRect(topic).ContainsPoint(point)) {
        result.m_pTarget = topic;
        result.m_pSibling = nullptr;
        result.m_dropZone = CktHitTestDropZoneResult::ZoneTopic;
        return true;
    }
    const uint32_t zoneMask = CktHitTestDropZoneResult::ZoneLeftStrip | CktHitTestDropZoneResult::ZoneRightStrip |
                              CktHitTestDropZoneResult::ZoneMiddleUpper | CktHitTestDropZoneResult::ZoneMiddleLower;
    // One zone bit in the mask is enough to test all four, so the zone reported may be one whose
    // own bit was not set.
    if ((mask & zoneMask) != 0) {
        CktFloatRect zones[4];
        dnd->GetTopicDropZones(topic, zones);
        // The zones are tested together, in the order they are given.
        static const uint32_t kZoneValues[4] = {CktHitTestDropZoneResult::ZoneLeftStrip, CktHitTestDropZoneResult::ZoneMiddleUpper,
                                                CktHitTestDropZoneResult::ZoneRightStrip, CktHitTestDropZoneResult::ZoneMiddleLower};
        // The index pairs rectangle and value: left strip, middle upper, right strip, middle
        // lower. This must stay the order in which GetTopicDropZones fills the array.
        for (int index = 0; index < 4; ++index) {
            if (zones[index].ContainsPoint(point)) {
                result.m_pTarget = topic;
                result.m_pSibling = nullptr;
                result.m_dropZone = kZoneValues[index];
                return true;
            }
        }
    }
    return topic->IsTopicHorizontal() ? HitTestInsertionHorizontal(topic, point, mask, result)
                                      : HitTestInsertionVertical(topic, point, mask, result);
}

bool CktMapViewStructureManager::HitTestMainTopicInsertion(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                           CktHitTestDropZoneResult& result)
{
    return topic->IsTopicHorizontal() ? HitTestMainTopicInsertionHorizontal(topic, point, mask, result)
                                      : HitTestMainTopicInsertionVertical(topic, point, mask, result);
}

bool CktMapViewStructureManager::HitTestInsertionHorizontal(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                            CktHitTestDropZoneResult& result)
{
    // The last two arguments carry the whole difference between the four variants: the direction
    // in which sub-topics go, and whether main topics are being placed.
    return HitTestInsertion(topic, point, mask, result, false, false);
}

bool CktMapViewStructureManager::HitTestInsertionVertical(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                          CktHitTestDropZoneResult& result)
{
    return HitTestInsertion(topic, point, mask, result, true, false);
}

bool CktMapViewStructureManager::HitTestMainTopicInsertionHorizontal(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                                     CktHitTestDropZoneResult& result)
{
    return HitTestInsertion(topic, point, mask, result, false, true);
}

bool CktMapViewStructureManager::HitTestMainTopicInsertionVertical(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                                   CktHitTestDropZoneResult& result)
{
    return HitTestInsertion(topic, point, mask, result, true, true);
}

bool CktMapViewStructureManager::AcceptsInsertion(const CktFloatRect& rect, const CktFloatPoint& point, bool band, bool vertical,
                                                  uint32_t& zone)
{
    // An empty rectangle means there is no gap to drop into, so the wider band test is skipped as
    // well.
    if (rect.IsEmpty())
        return false;
    // A direct hit is tested first, so a point inside the gap reports the gap even when the band
    // would accept it too.
    if (rect.ContainsPoint(point)) {
        zone = CktHitTestDropZoneResult::ZoneInsertionGap;
        return true;
    }
    if (!band)
        return false;
    // Beside the gap, within a band around the map's centre as wide as the dragged objects.
    CktMapViewDndManager* dnd = m_pController->GetInteractionManagers()->GetDndManager();
    float tolerance = 150.0f;
    // Half the size of the dragged objects is added to the reach: a dragged width of 40 makes it
    // 170. Without a drag in progress it stays 150.
    if (dnd->IsDragInProgress())
        tolerance += (vertical ? dnd->GetDraggedObjectsRect().height : dnd->GetDraggedObjectsRect().width) / 2.0f;
    const float along = vertical ? point.x : point.y;
    const float across = vertical ? point.y : point.x;
    const float low = vertical ? rect.GetMinX() : rect.GetMinY();
    const float high = vertical ? rect.GetMaxX() : rect.GetMaxY();
    // Along the row of siblings the point must stay within the gap's extent. Across it, the
    // distance counts from coordinate 0, the map's centre, and not from the gap.
    if (along < low || along > high || std::fabs(across) > tolerance)
        return false;
    zone = CktHitTestDropZoneResult::ZoneInsertionBand;
    return true;
}

bool CktMapViewStructureManager::IsOnTopicDropTarget(CktTopic* topic, const CktFloatPoint& point, uint32_t mask)
{
    // The gaps at both ends of a list have a neighbour on one side only, so null is a normal
    // argument here.
    if (topic == nullptr)
        return false;
    CktMapViewDndManager* dnd = m_pController->GetInteractionManagers()->GetDndManager();
    if ((mask & CktHitTestDropZoneResult::ZoneTopic) != 0 && dnd->GetTopicDropTargetRect(topic).ContainsPoint(point))
        return true;
    const uint32_t zoneMask = CktHitTestDropZoneResult::ZoneLeftStrip | CktHitTestDropZoneResult::ZoneRightStrip |
                              CktHitTestDropZoneResult::ZoneMiddleUpper | CktHitTestDropZoneResult::ZoneMiddleLower;
    if ((mask & zoneMask) == 0)
        return false;
    // These are the same tests as in HitTestDropTarget, without a result. The two have to change
    // together, or a gap could take a point that belongs to a topic.
    CktFloatRect zones[4];
    dnd->GetTopicDropZones(topic, zones);
    for (const CktFloatRect& zone : zones) {
        if (zone.ContainsPoint(point))
            return true;
    }
    return false;
}

bool CktMapViewStructureManager::ScanInsertionGaps(CktTopic* parent, CktTopicCollection& topics, const CktFloatPoint& point,
                                                   uint32_t mask, bool before, bool vertical, CktHitTestDropZoneResult& result)
{
    CktMapViewDndManager* dnd = m_pController->GetInteractionManagers()->GetDndManager();
    const bool band = (mask & CktHitTestDropZoneResult::ZoneInsertionBand) != 0;
    // Each gap is described by the topics on its two sides. For topics A and B the gaps tried are
    // (null, A), (A, B) and (B, null), so n topics give n + 1 gaps.
    CktTopic* previous = nullptr;
    const auto tryGap = [&](CktTopic* next) {
        uint32_t zone = 0;
        if (!AcceptsInsertion(dnd->GetSubTopicInsertionRect(parent, point, previous, next), point, band, vertical, zone))
            return false;
        // A point on either neighbour drops onto it instead.
        if (IsOnTopicDropTarget(previous, point, mask) || IsOnTopicDropTarget(next, point, mask))
            return false;
        result.m_pTarget = parent;
        // The sibling is the topic ahead of the gap or the one behind it, as the caller asks. It
        // is null at the open end of the list, and the caller may then put another topic in. The
        // result is written only for an accepted gap.
        result.m_pSibling = before ? previous : next;
        result.m_dropZone = zone;
        return true;
    };
    for (POSITION position = topics.GetHeadPosition(); position != nullptr;) {
        CktTopic* topic = topics.GetNext(position);
        if (tryGap(topic))
            return true;
        previous = topic;
    }
    // The gap behind the last topic has no next neighbour and is not covered by the loop.
    return tryGap(nullptr);
}

bool CktMapViewStructureManager::HitTestInsertion(CktTopic* topic, const CktFloatPoint& point, uint32_t mask,
                                                  CktHitTestDropZoneResult& result, bool vertical, bool mainTopic)
{
    using namespace CktStructureManagerDetail;
    const bool central = IsCentralTopic(topic);
    // Main topics can be inserted at the central topic alone and need the band bit in the mask;
    // all other insertions need the gap bit. Otherwise the search ends before any list is
    // collected.
    if (mainTopic ? (!central || (mask & CktHitTestDropZoneResult::ZoneInsertionBand) == 0)
                  : (mask & CktHitTestDropZoneResult::ZoneInsertionGap) == 0)
        return false;
    CktMapViewDndManager* dnd = m_pController->GetInteractionManagers()->GetDndManager();
    // "Second" is right (or below), "first" left (or above).
    CktTopicCollection second;
    CktTopicCollection first;
    if (vertical) {
        CktMapViewTopicManager::CollectLowerSubTopics(topic, m_pController, second);
        CktMapViewTopicManager::CollectUpperSubTopics(topic, m_pController, first);
    } else {
        CktMapViewTopicManager::CollectRightSubTopics(topic, m_pController, second);
        CktMapViewTopicManager::CollectLeftSubTopics(topic, m_pController, first);
    }
    // Picks the topic of the other side that a drop is placed next to when its own side offers no
    // sibling: the head of the upper or lower list, the tail of the left or right one.
    const auto endOf = [vertical](CktTopicCollection& topics) -> CktTopic* {
        if (topics.IsEmpty())
            return nullptr;
        return vertical ? topics.GetHead() : topics.GetTail();
    };
    const auto set = [&result, topic](CktTopic* sibling, uint32_t zone) {
        result.m_pTarget = topic;
        result.m_pSibling = sibling;
        result.m_dropZone = zone;
        return true;
    };
    // The gap of an empty list: within the band always, as a plain insertion; for a main topic
    // only inside the rectangle.
    const auto acceptsEmpty = [&](const CktFloatRect& rect, uint32_t& zone) {
        if (mainTopic) {
            zone = CktHitTestDropZoneResult::ZoneInsertionBand;
            return rect.ContainsPoint(point);
        }
        zone = CktHitTestDropZoneResult::ZoneInsertionGap;
        // The zone found by the test is dropped on purpose: for an empty list a hit in the band is
        // still reported as a plain gap.
        uint32_t found = 0;
        return AcceptsInsertion(rect, point, true, vertical, found);
    };

    const uint32_t growth = topic->GetTopicGrowth();
    // The growth values are taken as three in a row: the base goes to the first side, the next to
    // the second and the one after to both. This fails if they are renumbered.
    const uint32_t base = vertical ? TopicGrowthUp : TopicGrowthLeft;
    const bool firstGoing = growth == base || growth == base + 2;
    const bool secondGoing = growth == base + 1 || growth == base + 2;
    const float coordinate = vertical ? point.y : point.x;
    uint32_t zone = 0;
    if (central) {
        // For the central topic the side of the point decides which list is searched, with 0
        // counting as the second side. A side that the growth excludes is not searched at all.
        if (coordinate >= 0.0f && growth != base) {
            if (second.IsEmpty()) {
                if (acceptsEmpty(dnd->GetSubTopicInsertionRect(topic, point, nullptr, nullptr), zone))
                    return set(endOf(first), zone);
            } else if (ScanInsertionGaps(topic, second, point, mask, false, vertical, result)) {
                // Behind the last topic of the second side the drop is placed next to the end of
                // the first side. The sibling stays null only when that side is empty.
                if (result.m_pSibling == nullptr)
                    result.m_pSibling = endOf(first);
                return true;
            }
        }
        // On the first side the scan reports the topic ahead of the gap, so the gap before the
        // first topic gives a null sibling. That is left as it is, unlike on the second side.
        if (coordinate < 0.0f && growth != base + 1) {
            if (first.IsEmpty()) {
                if (acceptsEmpty(dnd->GetSubTopicInsertionRect(topic, point, nullptr, nullptr), zone))
                    return set(nullptr, zone);
            } else if (ScanInsertionGaps(topic, first, point, mask, true, vertical, result)) {
                return true;
            }
        }
        return false;
    }

    // A collapsed topic is treated like one without sub-topics, because the gaps between them are
    // not on screen.
    const bool shows = (!second.IsEmpty() || !first.IsEmpty()) && !IsCollapsed(topic);
    if (!shows) {
        // Without shown sub-topics the band is switched off, so the point has to lie inside the
        // rectangle itself.
        if (!AcceptsInsertion(dnd->GetSubTopicInsertionRect(topic, point, nullptr, nullptr), point, false, vertical, zone))
            return false;
        return set(nullptr, CktHitTestDropZoneResult::ZoneInsertionGap);
    }
    const bool both = firstGoing && secondGoing;
    // The second side is tested first and takes a point that both sides would accept.
    if (secondGoing) {
        if (second.IsEmpty()) {
            CktFloatRect rect = dnd->GetSubTopicInsertionRect(topic, point, nullptr, nullptr);
            // With growth to both sides an empty second side must not claim the whole rectangle,
            // or the first side would get no hits in it. A rectangle from 10 to 70 with the centre
            // at 40 is cut to start at 40 with a width of 30.
            if (both) {
                // Only the half beyond the topic's centre.
                const CktFloatPoint centre = m_pController->GetObjectCenter(topic);
                if (vertical) {
                    const float bottom = rect.GetMaxY();
                    rect.y = centre.y;
                    rect.height = bottom - centre.y;
                } else {
                    const float right = rect.GetMaxX();
                    rect.x = centre.x;
                    rect.width = right - centre.x;
                }
            }
            if (acceptsEmpty(rect, zone))
                return set(endOf(first), zone);
        } else if (ScanInsertionGaps(topic, second, point, mask, false, vertical, result)) {
            if (result.m_pSibling == nullptr)
                result.m_pSibling = endOf(first);
            return true;
        }
    }
    // The scan reports the topic ahead of the gap when the second side has topics, and the one
    // behind it when the first side is alone.
    if (firstGoing) {
        if (first.IsEmpty()) {
            if (acceptsEmpty(dnd->GetSubTopicInsertionRect(topic, point, nullptr, nullptr), zone))
                return set(endOf(second), zone);
        } else if (ScanInsertionGaps(topic, first, point, mask, !second.IsEmpty(), vertical, result)) {
            return true;
        }
    }
    // Nothing matched, and the result still has the values the caller passed in, since it is
    // written only on a hit.
    return false;
}

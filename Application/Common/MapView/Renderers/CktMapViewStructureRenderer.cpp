/*
 * Draws one topic's share of the map: its shape and trunk, the line from its parent, its collapse
 * sign and its connection point. DrawConnection chooses a horizontal or vertical variant, and both
 * run the same walk with a different flag. The walk asks the structure manager for widths and
 * positions and the shape renderer for outlines, then draws in a fixed order so that later parts
 * lie on top. Between calls, the shape used to clip out a parent can be kept, which KeepClipShapes
 * switches on and off.
 */
#include "CktMapViewStructureRenderer.h"

#include "CktAppDataModelUtilities.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewShapeRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktOffsetProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicShape.h"
#include "SktStructureGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewStructureRenderer, CObject)

CktMapViewStructureRenderer::CktMapViewStructureRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewStructureRenderer::~CktMapViewStructureRenderer()
{
    m_pController = nullptr;
}

void CktMapViewStructureRenderer::DrawConnection(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic,
                                                 bool faded, bool withLine, bool collapseSigns, bool withConnectionPoint)
{
    if (topic->IsTopicHorizontal())
        DrawConnectionHorizontal(context, parentPoint, topic, faded, withLine, collapseSigns, withConnectionPoint);
    else
        DrawConnectionVertical(context, parentPoint, topic, faded, withLine, collapseSigns, withConnectionPoint);
}

void CktMapViewStructureRenderer::DrawConnectionHorizontal(CktGraphicsContext* context, const CktFloatPoint& parentPoint,
                                                           CktTopic* topic, bool faded, bool withLine, bool collapseSigns,
                                                           bool withConnectionPoint)
{
    DrawConnectionWalk(context, parentPoint, topic, faded, withLine, collapseSigns, withConnectionPoint, true);
}

void CktMapViewStructureRenderer::DrawConnectionVertical(CktGraphicsContext* context, const CktFloatPoint& parentPoint,
                                                         CktTopic* topic, bool faded, bool withLine, bool collapseSigns,
                                                         bool withConnectionPoint)
{
    DrawConnectionWalk(context, parentPoint, topic, faded, withLine, collapseSigns, withConnectionPoint, false);
}

void CktMapViewStructureRenderer::DrawConnectionWalk(CktGraphicsContext* context, const CktFloatPoint& parentPoint,
                                                     CktTopic* topic, bool faded, bool withLine, bool collapseSigns,
                                                     bool withConnectionPoint, bool horizontal)
{
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    CktTopic* centralTopic = m_pController->GetCentralTopic();
    const bool central = topic == centralTopic;
    const bool centralHidden = centralTopic != nullptr && m_pController->IsTopicHiddenInView(centralTopic);
    // This return comes before SaveState, so it leaves no saved state to restore.
    if (central && centralHidden)
        return;
    // Main topics under a hidden central topic stand alone.
    const bool detached = centralHidden && topic->IsMainTopic();
    // The central topic is treated as having no parent, which leaves the style and point below at
    // their defaults and skips the parent clip.
    CktTopic* parent = central ? nullptr : topic->GetParentTopic();
    bool line = withLine && !central && !detached;
    EktSubTopicsConnectionStyle style = kSubTopicsConnectionStyleStraight;
    EktSubTopicsConnectionPoint point = kSubTopicsConnectionPointOutside;
    if (parent != nullptr) {
        style = CktMapViewTopicManager::GetSubTopicsConnectionStyle(parent);
        point = CktMapViewTopicManager::GetSubTopicsConnectionPoint(parent);
    }
    // The style is the parent's setting for its subtopics. None removes only the line; the topic's
    // shape is still drawn.
    if (style == kSubTopicsConnectionStyleNone)
        line = false;

    // The parent clip set below must last for this topic's parts only; the RestoreState at the end
    // removes it.
    context->SaveState();
    // Clipping keeps this topic's parts out of the parent's interior. It is done only when the
    // connection starts somewhere other than outside the parent or when the two topic rectangles
    // overlap, which avoids building the parent's shape in the remaining cases.
    if (parent != nullptr && !detached && m_pController->IsTopicVisible(parent, false) &&
        CktMapViewShapeManager::GetTopicShapeType(parent) != kTopicShapeTypeImage &&
        (point != kSubTopicsConnectionPointOutside ||
         m_pController->GetTopicViewCache(parent)->m_topicRect.Intersects(m_pController->GetTopicViewCache(topic)->m_topicRect)))
        ClipOutTopicShape(context, parent);

    CktMapViewShapeRenderer* shapes = m_pController->GetShapeRenderer();
    std::unique_ptr<CktTopicShape> shape(shapes->CreateTopicShape(topic));
    // A topic drawn without a line must not show the piece of line that CreateTopicShape puts
    // along its edge.
    if (!line)
        shape->SetHasConnectionSegment(false);
    // The line and the collapse sign take the topic's own colours, faded once.
    CktRGBAColor lineColor = shape->GetLineColor(), fillColor = shape->GetFillColor();
    if (faded) {
        lineColor.Fade();
        fillColor.Fade();
        if (horizontal) {
            shape->SetFillColor(shape->GetFillColor().GetFaded());
            shape->SetLineColor(shape->GetLineColor().GetFaded());
        }
    }
    // Floating topics get no line: callouts and summary topics point at what they belong to.
    const bool floating = topic->IsFloatingTopic() && withLine;
    if (floating && (topic->GetTopicKind() & (TopicKindsCallout | TopicKindSummary)) != 0) {
        const CktFloatPoint base = GetCalloutAnchorPoint(topic);
        // The tip is the parent's anchor point in the direction of the base. With the base at
        // (300, 120) and parentPoint at (100, 100), the direction passed is (200, 20). Without a
        // parent, the tip is parentPoint itself.
        const CktFloatPoint tip =
            parent != nullptr
                ? structure->GetAnchorPoint(parent, CktFloatPoint{base.x - parentPoint.x, base.y - parentPoint.y}, nullptr, 0.0f)
                : parentPoint;
        // This frees the ordinary shape and may leave null when the callout shape is None, hence
        // the test before drawing.
        shape.reset(shapes->CreateCalloutShape(topic, tip, base));
    }
    const uint32_t side = topic->GetTopicSide();
    if (shape != nullptr) {
        // Vertical drawing replaces the earlier choice of segment: only side 0 has one.
        if (!horizontal && (line || floating))
            shape->SetHasConnectionSegment(side == 0);
        DrawShapeAndTrunk(context, topic, shape.get(), floating, horizontal);
    }
    // Only horizontal drawing can set this, and only for sides 0 and 1; it selects how the
    // connection is computed and drawn.
    const bool across = horizontal && (side == 0 || side == 1);
    if (!central) {
        if (line && !floating) {
            // The geometry object carries the inputs into ComputeConnectionShape and then on to
            // DrawConnectionShape, so its fields have to be filled before the first of these
            // calls. The line runs from parentPoint to the topic's incoming point; nextStart is
            // fetched only because GetLineWidths returns three values.
            SktStructureGeometry geometry;
            float nextStart = 0.0f;
            structure->GetLineWidths(topic, geometry.m_startWidth, geometry.m_endWidth, nextStart);
            geometry.m_topicRect = m_pController->GetTopicViewCache(topic)->m_topicRect;
            geometry.m_lineColor = lineColor;
            geometry.m_fillColor = fillColor;
            geometry.m_startPoint = parentPoint;
            structure->GetIncomingConnectionPoint(topic, geometry.m_endPoint);
            geometry.m_parentGap = structure->GetParentGap(topic);
            CktMapViewStructureManager::ComputeConnectionShape(geometry, style, point, across,
                                                               horizontal && parent != nullptr && parent->IsTopicGrowthTree());
            DrawConnectionShape(context, geometry, across);
        }
    const bool display = context->m_kind == CktGraphicsContext::kDisplay;
        const bool collapsed = structure->IsCollapsed(topic);
        // A collapsed topic shows its sign on every kind of output, since the sign tells that
        // something is hidden. The sign of an expanded topic appears on the display only, so a
        // print leaves it out.
        if (structure->IsExpandable(topic) && collapseSigns && (collapsed || display) &&
            MeetsArea(context, structure->GetCollapseSignRect(topic))) {
            const CktFloatRect r = structure->GetCollapseSignRect(topic);
            DrawCollapseSign(context, lineColor, CktFloatPoint{r.x + r.width / 2, r.y + r.height / 2}, collapsed,
                             horizontal ? side == 1 : side == 2, GetCollapseSignStyle(topic));
        }
    }
    if (!horizontal && topic->IsMainTopic()) {
        // The stub from the incoming point along the pin's width.
        CktFloatPoint in;
        structure->GetIncomingConnectionPoint(topic, in);
        float start = 0.0f, end = 0.0f, next = 0.0f;
        structure->GetLineWidths(topic, start, end, next);
        const CktFloatRect r = structure->GetConnectionPointRect(topic);
        // The stroke is twice the outgoing width and centred half that width past the incoming
        // point. With next = 2, in.y = 50 and a point rectangle 12 wide, it covers y from 49 to 53
        // and ends 10 beyond in.x.
        context->DrawLine(lineColor, 2 * next, CktFloatPoint{in.x, in.y + next / 2}, CktFloatPoint{in.x + r.width - next, in.y + next / 2});
    }
    // Connection points are drawn on the display only, so printed output has none.
    if (withConnectionPoint && context->m_kind == CktGraphicsContext::kDisplay && structure->HasConnectionPoint(topic) &&
        MeetsArea(context, structure->GetConnectionPointRect(topic))) {
        const CktFloatRect r = structure->GetConnectionPointRect(topic);
        CktOffsetProperty* offset = topic->GetOffsetPropertyToRead();
        // A topic without an offset property counts as not pinned, just like one whose priority is
        // NoOffsetPriority.
        const bool pinned = offset != nullptr && offset->GetOffsetPriority() != CktOffsetProperty::NoOffsetPriority;
        DrawConnectionPoint(context, lineColor, CktFloatPoint{r.x + r.width / 2, r.y + r.height / 2}, pinned,
                            horizontal ? side == 1 : side == 2);
    }
    context->RestoreState();
}

// Answers whether a part is worth drawing. Output other than the display has every part drawn; the
// rectangle is a copy, so widening it does not affect the caller.
bool CktMapViewStructureRenderer::MeetsArea(CktGraphicsContext* context, CktFloatRect rect)
{
    // On the screen, a part that misses the area being drawn by more than this changes none of
    // its pixels (line widths, shadows and antialiasing stay well within it): it is not built.
    if (context->m_kind != CktGraphicsContext::kDisplay)
        return true;
    constexpr float kReach = 5.0f;
    const CktFloatSize pixel = context->ConvertSizeToUser(CktFloatSize{1.0f, 1.0f});
    // The margin is three device pixels plus a fixed reach in user units. If one pixel measures
    // 0.5 units, each side grows by 3 * 0.5 + 5 = 6.5. The absolute values keep the margin
    // positive when an axis is flipped.
    rect.Inflate(3.0f * std::fabs(pixel.width) + kReach, 3.0f * std::fabs(pixel.height) + kReach);
    return context->IntersectsUpdateRects(rect);
}

void CktMapViewStructureRenderer::DrawShapeAndTrunk(CktGraphicsContext* context, CktTopic* topic, CktTopicShape* shape, bool floating,
                                                    bool horizontal)
{
    // A topic whose line alone crosses the area (a leaf far along its parent's trunk): its shape
    // with the segment into it, and its own trunk, are drawn only where they can show.
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    // Floating topics skip the area test: a callout's pointer can run all the way to its parent,
    // far outside the rectangle tested below.
    bool shapeShows = floating;
    if (!shapeShows) {
        // A shape (an oval) may reach beyond its topic's rectangle.
        CktFloatRect reached = m_pController->GetTopicViewCache(topic)->m_topicRect;
        reached.Union(m_pController->GetTopicManager()->GetTopicShapeBounds(topic));
        CktFloatPoint in;
        structure->GetIncomingConnectionPoint(topic, in);
        reached.Union(CktFloatRect(in.x, in.y, 0.0f, 0.0f));
        shapeShows = MeetsArea(context, reached);
    }
    CktFloatPoint first, second;
    bool trunkShows = false;
    if (!horizontal) {
        structure->GetVerticalEdgePoints(topic, first, second);
        // The two edge points may come in either order, so the rectangle is built from their
        // minimum and distance: (80, 10) and (20, 10) give x = 20, width 60 and height 0. The
        // trunk is also drawn whenever the shape is, even if it misses the area itself.
        trunkShows = shapeShows || MeetsArea(context, CktFloatRect(std::min(first.x, second.x), std::min(first.y, second.y),
                                                                   std::fabs(second.x - first.x), std::fabs(second.y - first.y)));
    }
    if (!shapeShows && !trunkShows)
        return;
    // The shape's interior is clipped out for the trunk, so this inner state keeps that clip away
    // from the line and signs the caller draws next. The shape has to be drawn before the clip is
    // set, or it would lose its own interior.
    context->SaveState();
    if (shapeShows)
        shape->Draw(context);
    if (trunkShows) {
        // The trunk through the topic shows only outside its shape.
        shape->ClipOutInterior(context);
        float start = 0.0f, end = 0.0f, next = 0.0f;
        structure->GetLineWidths(topic, start, end, next);
        const CktFloatRect inner = CktAppDataModelUtilities::GetTopicInnerRect(*m_pController->GetTopicViewCache(topic));
        // The trunk starts with the width at which the incoming line arrives and ends with the
        // width at which the topic's own lines start.
        std::unique_ptr<CktTopicShape> trunk(m_pController->GetShapeRenderer()->CreateLineShape(topic, inner, first, second, end, next));
        if (trunk != nullptr)
            trunk->Draw(context);
    }
    context->RestoreState();
}

// Removes the topic's interior from the drawing area. While keeping is on, the last shape is
// reused as long as the same topic is asked for, so subtopics drawn in a row share one parent
// shape; a different topic replaces it.
void CktMapViewStructureRenderer::ClipOutTopicShape(CktGraphicsContext* context, CktTopic* topic)
{
    if (m_keepClipShapes && topic == m_clipShapeTopic) {
        // A null shape is remembered too, and then nothing is clipped.
        if (m_clipShape != nullptr)
            m_clipShape->ClipOutInterior(context);
        return;
    }
    std::unique_ptr<CktTopicShape> shape(m_pController->GetShapeRenderer()->CreateTopicShape(topic));
    if (shape != nullptr)
        shape->ClipOutInterior(context);
    if (m_keepClipShapes) {
        m_clipShapeTopic = topic;
        m_clipShape = std::move(shape);
    }
}

// Either value drops the kept shape, so passing true also starts afresh. The kept shape is matched
// by topic pointer alone and does not follow later layout changes; call this again before drawing
// a changed map.
void CktMapViewStructureRenderer::KeepClipShapes(bool keep)
{
    m_keepClipShapes = keep;
    m_clipShapeTopic = nullptr;
    m_clipShape.reset();
}

// The anchor lies a quarter of the way across the shape's bounds and halfway down. Bounds at (100,
// 50) sized 80 by 40 give (120, 70).
CktFloatPoint CktMapViewStructureRenderer::GetCalloutAnchorPoint(CktTopic* topic)
{
    const CktFloatRect r = m_pController->GetTopicManager()->GetTopicShapeBounds(topic);
    return CktFloatPoint{r.x + 0.25f * r.width, r.y + 0.5f * r.height};
}

int CktMapViewStructureRenderer::GetCollapseSignStyle(CktTopic* topic)
{
    CktTopicMapViewCache* cache = m_pController->GetTopicViewCache(topic);
    // Style 2 marks a topic whose subtree is external; a topic without a view cache gets style 0
    // like the rest.
    return cache != nullptr && cache->IsSubtreeExternal() ? 2 : 0;
}

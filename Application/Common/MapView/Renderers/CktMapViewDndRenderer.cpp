/*
 * Turns the state of a drag, read afresh from the drag manager on each draw, into glows,
 * rectangles and a preview line. Draw copies the manager's answers into members, and the helpers
 * read those members rather than take them as arguments, so they depend on Draw having filled them
 * first. Mode, shift key and drop zone choose which helpers run: a highlight for callout owner and
 * target, the insertion feedback when no zone is set, and the target feedback painted after it.
 * Rectangles go through two abstract methods, while glows and lines go to the other renderers of
 * the view.
 */
#include "CktMapViewDndRenderer.h"

#include "CktBoundary.h"
#include "CktGraphicsContext.h"
#include "CktLineStyleProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewStructureRenderer.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicRenderer.h"
#include "CktMapViewBoundaryRenderer.h"
#include "CktStructureProperty.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktUnitAttribute.h"
#include "SktStructureGeometry.h"

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CktMapViewDndRenderer, CObject)

const CktRGBAColor CktMapViewDndRenderer::kActiveZoneFillColor(0.0f, 0.359f, 0.0f, 0.578f);
const CktRGBAColor CktMapViewDndRenderer::kActiveZoneOutlineColor(0.0f, 0.359f, 0.0f, 0.672f);
// Inactive zones keep the green of the active ones and differ in alpha alone: 0.578 against
// 0.15625 for the fill, 0.672 against 0.3125 for the outline.
const CktRGBAColor CktMapViewDndRenderer::kInactiveZoneFillColor(0.0f, 0.359f, 0.0f, 0.15625f);
const CktRGBAColor CktMapViewDndRenderer::kInactiveZoneOutlineColor(0.0f, 0.359f, 0.0f, 0.3125f);
const CktRGBAColor CktMapViewDndRenderer::kTargetInnerGlowColor(1.0f, 0.25f, 0.0f, 0.25f);
const CktRGBAColor CktMapViewDndRenderer::kTargetOuterGlowColor(1.0f, 0.25f, 0.0f, 0.5f);
const CktRGBAColor CktMapViewDndRenderer::kCalloutOwnerInnerGlowColor(1.0f, 0.5f, 0.0f, 0.25f);
const CktRGBAColor CktMapViewDndRenderer::kCalloutOwnerOuterGlowColor(1.0f, 0.5f, 0.0f, 0.5f);
const CktRGBAColor CktMapViewDndRenderer::kInsertionParentInnerGlowColor(1.0f, 0.0f, 0.0f, 0.25f);
const CktRGBAColor CktMapViewDndRenderer::kInsertionParentOuterGlowColor(1.0f, 0.0f, 0.0f, 0.5f);
const CktRGBAColor CktMapViewDndRenderer::kInsertionLineColor(1.0f, 0.0f, 0.0f, 0.75f);
const CktRGBAColor CktMapViewDndRenderer::kInsertionRectFillColor(1.0f, 0.0f, 0.0f, 0.25f);

namespace CktMapViewDndRendererDetail {

constexpr float kGlowWidth = 2.0f;
// How far inside its edge a tree's trunk lies.
constexpr float kTreeTrunkInset = 3.0f;
// Added to the boundary's own line width, so a boundary drawn 2 wide gets feedback 6 wide and the
// feedback stays visible beside the line.
constexpr float kBoundaryFeedbackExtraWidth = 4.0f;

// Reads an optional style property, taking the fallback when it is null. The result type is the
// common type of the fallback and the stored value, so pass a fallback of the property's own type.
template <class Value, class Fallback>
auto ValueOr(const Value& value, Fallback fallback)
{
    return value.IsNull() ? fallback : value.GetValue();
}

}  // namespace CktMapViewDndRendererDetail

CktMapViewDndRenderer::CktMapViewDndRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewDndRenderer::~CktMapViewDndRenderer() = default;

// The cases overlap. A move with shift over a zone glows owner and target and draws neither
// feedback; a move without shift over a zone draws the target feedback alone; a move with no zone
// draws the insertion first and the target's glow over it. Callout mode never reaches the two
// feedback methods.
void CktMapViewDndRenderer::Draw(CktGraphicsContext* context)
{
    m_pContext = context;
    m_pManager = m_pController->GetInteractionManagers()->GetDndManager();
    if (m_pManager == nullptr || !m_pManager->IsDragInProgress())
        return;
    m_zoneSet = m_pManager->GetDropZone() != CktMapViewDndManager::kDropZoneNone;
    CktTopic* central = m_pController->GetCentralTopic();
    m_centralTopicShown = central != nullptr && !m_pController->IsTopicHiddenInView(central);
    m_pTarget = m_pManager->GetDropTarget();
    m_pCalloutOwner = m_pManager->GetCalloutOwner();
    const int32_t mode = m_pManager->GetDropMode();
    const bool shift = m_pManager->IsShiftKeyDown();
    const bool callouts = mode == CktMapViewDndManager::kDropModeCallout;

    if (callouts || (mode == CktMapViewDndManager::kDropModeMove && shift))
        HighlightObject(nullptr);
    if (m_zoneSet && ((mode == CktMapViewDndManager::kDropModeMove && shift) || (callouts && !shift)))
        HighlightObject(m_pTarget);
    if (!callouts && !m_zoneSet)
        DrawInsertionFeedback();
    if (m_pTarget != nullptr && !callouts && (!m_zoneSet || !shift))
        DrawTargetFeedback();
    m_pContext = nullptr;
}

void CktMapViewDndRenderer::DrawGlow(CktTopic* topic, const CktRGBAColor& outer, const CktRGBAColor& inner)
{
    m_pController->GetTopicRenderer()->DrawGlowFrame(m_pContext, topic, outer, inner, CktMapViewDndRendererDetail::kGlowWidth, true);
}

// Null selects the callout owner and its colours. If the target is itself the owner, nothing more
// is drawn, because Draw has by then made the owner's call in each case that leads here. The
// central topic gets no glow from this method, nor does an object that is not a topic.
void CktMapViewDndRenderer::HighlightObject(CktDataModelObject* object)
{
    const CktRGBAColor* outer = &kTargetOuterGlowColor;
    const CktRGBAColor* inner = &kTargetInnerGlowColor;
    if (object == nullptr) {
        object = m_pCalloutOwner;
        outer = &kCalloutOwnerOuterGlowColor;
        inner = &kCalloutOwnerInnerGlowColor;
    } else if (object == m_pCalloutOwner) {
        return;
    }
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic != nullptr && !(topic == m_pController->GetCentralTopic()))
        DrawGlow(topic, *outer, *inner);
}

void CktMapViewDndRenderer::DrawTargetFeedback()
{
    auto* topic = dynamic_cast<CktTopic*>(m_pTarget);
    if (topic == nullptr || ((topic == m_pController->GetCentralTopic()) && !m_centralTopicShown))
        return;
    if (m_zoneSet)
        DrawGlow(topic, kInactiveZoneOutlineColor, kInactiveZoneFillColor);
    else
        DrawGlow(topic, kInsertionParentOuterGlowColor, kInsertionParentInnerGlowColor);
    // Data that is refused or cannot be pasted leaves just the glow: the topic is still marked,
    // but no place to drop is offered.
    if (!m_pManager->IsDragDataAccepted() || !m_pManager->CanPasteDragData())
        return;
    if (m_pManager->GetShowDropZones()) {
        CktFloatRect zones[4];
        m_pManager->GetTopicDropZones(topic, zones);
        // Entry i names the zone of zones[i], so this order has to match the order in which
        // GetTopicDropZones fills the array.
        const int32_t numbers[4] = {CktMapViewDndManager::kDropZoneLeft, CktMapViewDndManager::kDropZoneUpper,
                                    CktMapViewDndManager::kDropZoneRight, CktMapViewDndManager::kDropZoneLower};
        for (int i = 0; i < 4; ++i) {
            const bool active = numbers[i] == m_pManager->GetDropZone();
            DrawFeedbackRect(zones[i], active ? kActiveZoneFillColor : kInactiveZoneFillColor,
                             active ? kActiveZoneOutlineColor : kInactiveZoneOutlineColor);
        }
        return;
    }
    DrawFeedbackRect(m_pManager->GetTopicDropTargetRect(topic), m_zoneSet ? kActiveZoneFillColor : kInactiveZoneFillColor,
                     m_zoneSet ? kActiveZoneOutlineColor : kInactiveZoneOutlineColor);
}

void CktMapViewDndRenderer::DrawInsertionFeedback()
{
    using namespace CktMapViewDndRendererDetail;
    if (m_pTarget == nullptr)
        return;
    const CktFloatRect M = m_pManager->GetInsertionRect();
    if (auto* boundary = dynamic_cast<CktBoundary*>(m_pTarget)) {
        m_pController->GetBoundaryRenderer()->DrawBoundaryFeedback(
            m_pContext, boundary, kCalloutOwnerInnerGlowColor, boundary->GetLineStyleProperty()->m_lineWidth.Get() + kBoundaryFeedbackExtraWidth);
        FillFeedbackRect(M, kInsertionRectFillColor);
        return;
    }
    auto* topic = dynamic_cast<CktTopic*>(m_pTarget);
    if (topic == nullptr)
        return;
    const bool horizontal = topic->IsTopicHorizontal();
    const CktFloatPoint D = m_pManager->GetDropPoint();
    const CktFloatPoint C = m_pController->GetObjectCenter(topic);
    const float W = m_pController->GetObjectBounds(topic).width;
    // Which side of the topic the drop lies on, and which side of the insertion rectangle faces it.
    bool right = false;
    float u = 1.0f, v = 0.0f, s = 1.0f;
    // The edge nearer the map's vertical axis is the reference. With the drop at x 50 and a topic
    // centred at 40 and 20 wide, x0 is 30, or 33 for a tree, so the drop counts as right and s
    // becomes -1. Mirrored at -50 and -40, x0 is -30 and the drop counts as left.
    if (horizontal) {
        float x0 = D.x > 0.0f ? C.x - W / 2 : C.x + W / 2;
        if (topic->IsTopicGrowthTree())
            x0 += D.x > 0.0f ? kTreeTrunkInset : -kTreeTrunkInset;
        right = D.x > x0;
        s = right ? -1.0f : 1.0f;
    } else if (C.y > D.y) {
        u = -1.0f;
        v = 1.0f;
    }
    FillFeedbackRect(M, kInsertionRectFillColor);
    const float cx = M.x + M.width / 2, cy = M.y + M.height / 2;
    // The line ends on the side of the rectangle that faces the topic: its left edge when s is -1,
    // its right edge when s is 1. In a vertical layout v picks the edge: for a rectangle at y 10
    // and 20 high, 0 gives 10 and 1 gives 30.
    const CktFloatPoint Q = horizontal ? CktFloatPoint{cx + s * M.width / 2, cy + CktMapViewDndManager::GetInsertionLineOffset().y}
                                       : CktFloatPoint{cx, M.y + v * M.height};
    // The rectangle is already filled, so an insertion below a hidden central topic still shows
    // its place, without a line from a topic nobody sees.
    if ((topic == m_pController->GetCentralTopic()) && !m_centralTopicShown)
        return;
    DrawInsertionLine(topic, horizontal, right, u, Q, M.height);
}

void CktMapViewDndRenderer::DrawInsertionLine(CktTopic* topic, bool horizontal, bool right, float u, const CktFloatPoint& end, float h)
{
    using namespace CktMapViewDndRendererDetail;
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    CktStructureProperty* style = structure->GetStructure();
    const bool central = (topic == m_pController->GetCentralTopic());
    CktFloatPoint start;
    // The stored child connection point serves one side. A topic growing both ways needs the other
    // one for a drop on the left, which is the first point GetOutgoingConnectionPoints returns;
    // the second is dropped.
    if (!central && horizontal) {
        start = m_pController->GetTopicViewCache(topic)->m_childConnectionPoint;
        if (!right && topic->GetTopicGrowth() == TopicGrowthLeftAndRight) {
            CktFloatPoint b;
            structure->GetOutgoingConnectionPoints(topic, start, b, 0.0f);
        }
    } else if (!central) {
        CktFloatPoint P;
        structure->GetTopicCenter(topic, P);
        start = CktFloatPoint{P.x, P.y + u * h / 2};
    } else {
        CktFloatPoint C0, A, B;
        structure->GetCentralOutgoingConnectionPoints(topic, C0, A, B, 0.0f);
        start = horizontal ? (end.x < 0.0f ? A : B) : CktFloatPoint{C0.x, C0.y + u * h / 2};
    }

    float width = 0.0f;
    if (central) {
        width = structure->GetMainTopicLineWidth(horizontal);
    } else {
        // The third width is the one for lines leaving this topic, which the inserted topic would
        // get; the first two are not used.
        float first = 0.0f, last = 0.0f;
        structure->GetLineWidths(topic, first, last, width);
    }
    SktStructureGeometry geometry;
    geometry.m_startWidth = width;
    // The line may taper but never widens: a width of 3 with an insertion line height of 2 runs
    // from 3 to 2, a width of 1 stays 1.
    geometry.m_endWidth = std::min(width, CktMapViewDndManager::GetInsertionLineSize().height);
    geometry.m_fillOnly = 0;
    geometry.m_curveAntialiasing = style != nullptr && ValueOr(style->m_useCurveAntialiasing, false) ? 1 : 0;
    geometry.m_lineColor = kInsertionLineColor;
    geometry.m_startPoint = start;
    geometry.m_endPoint = end;
    if (!central)
        geometry.m_parentGap = CktMapViewTopicManager::GetDistanceFromParent(topic) +
                               (style != nullptr ? CktUnitAttribute::Bounded(ValueOr(style->m_parentChildSpacing, 0.0f)) : 0.0f);

    CktMapViewStructureRenderer* renderer = m_pController->GetStructureRenderer();
    // The saved state confines the clip to this line; without the restore, later drawing would
    // stay cut out around the topic.
    m_pContext->SaveState();
    // The line is hidden inside the topic's shape.
    renderer->ClipOutTopicShape(m_pContext, topic);
    // Completes the geometry in place, so start, end, widths and gap must be set before this call
    // and the drawing must follow it.
    CktMapViewStructureManager::ComputeConnectionShape(geometry, CktMapViewTopicManager::GetSubTopicsConnectionStyle(topic),
                                                       CktMapViewTopicManager::GetSubTopicsConnectionPoint(topic), horizontal,
                                                       topic->IsTopicGrowthTree());
    renderer->DrawConnectionShape(m_pContext, geometry, horizontal);
    m_pContext->RestoreState();
}

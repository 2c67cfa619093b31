/*
 * Draws live feedback while a relationship is created or edited, reading the current state from
 * the controller's relationship editor on each call. DrawCreating takes line style and colour from
 * the map's relationship defaults, whereas DrawEditing takes them from the relationship itself.
 * Both then branch alike: with two end objects the relationship renderer draws the curve, with one
 * a straight line joins it to the editor's current point, and with none there is no line.
 */
#include "CktQuartzRelationshipEditorRenderer.h"

#include "CktColorProperty.h"
#include "CktConnectionGroupProperty.h"
#include "CktConnectionStyleProperty.h"
#include "CktDocument.h"
#include "CktGeometryUnits.h"
#include "CktLineStyleProperty.h"
#include "CktMap.h"
#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewRelationshipRenderer.h"
#include "CktMapViewRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRGBAColor.h"
#include "CktRelationship.h"
#include "CktRelationshipDefaultsGroupProperty.h"
#include "CktRelationshipLineShapeProperty.h"
#include "CktStyleGroupProperty.h"

#include <Quartz/CGPath.h>

IMPLEMENT_RUNTIME_CLASS(CktQuartzRelationshipEditorRenderer, CktMapViewRelationshipEditorRenderer)

CktQuartzRelationshipEditorRenderer::CktQuartzRelationshipEditorRenderer(CktMapViewRendererHost* controller)
    : CktMapViewRelationshipEditorRenderer(controller)
{
}

CktQuartzRelationshipEditorRenderer::~CktQuartzRelationshipEditorRenderer() = default;

CktMapViewRelationshipEditor* CktQuartzRelationshipEditorRenderer::GetEditor() const
{
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    // Null when the controller or its managers are missing; the drawing methods take that as
    // nothing to draw.
    return managers != nullptr ? managers->GetRelationshipEditor() : nullptr;
}

void CktQuartzRelationshipEditorRenderer::Highlight(CktGraphicsContext* context, CktDataModelObject* object)
{
    // Accepting null lets callers pass both ends without checking which of them exist yet.
    if (object != nullptr)
        m_pController->GetMapViewRenderer()->DrawObjectFeedback(context, object, CktRGBAColor(1.0f, 0.5f, 0.0f, 0.5f),
                                                                CktRGBAColor(1.0f, 0.5f, 0.0f, 0.25f), 2.0f);
}

void CktQuartzRelationshipEditorRenderer::DrawLineToObject(CktGraphicsContext* context, CktDataModelObject* object,
                                                           const CktRGBAColor& color, float widthInPoints, int32_t dashStyle,
                                                           bool boundsTest)
{
    CktQuartzGraphicsContext* quartz = CktQuartzGraphicsContext::FromGraphicsContext(context);
    CktMapViewRelationshipEditor* editor = GetEditor();
    if (quartz == nullptr || editor == nullptr || object == nullptr)
        return;
    const CktFloatPoint p = editor->m_currentPoint;
    const CktFloatPoint centre = m_pController->GetObjectCenter(object);
    // Points from the object's centre towards the mouse, so that the anchor is sought on the side
    // facing it: a centre of (10, 10) and a mouse at (40, 10) give (30, 0).
    const CktFloatPoint direction{p.x - centre.x, p.y - centre.y};
    if (boundsTest && m_pController->GetObjectBounds(object).ContainsPoint(p))
        return;
    const CktFloatPoint a = m_pController->GetStructureManager()->GetAnchorPoint(object, direction, nullptr, 0.0f);
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, p.x, p.y);
    CGPathAddLineToPoint(path, nullptr, a.x, a.y);
    // The width comes in points and is converted to millimetres, the unit of the path's
    // coordinates. An open line has no area, so it is stroked but not filled.
    quartz->DrawPath(path, color, color, widthInPoints * c_millimetersPerPoint, dashStyle, true, false);
    CGPathRelease(path);
}

void CktQuartzRelationshipEditorRenderer::DrawCreating(CktGraphicsContext* context)
{
    CktMapViewRelationshipEditor* editor = GetEditor();
    CktDocument* document = m_pController != nullptr ? m_pController->GetDocument() : nullptr;
    if (editor == nullptr || document == nullptr || document->GetMap() == nullptr)
        return;
    CktDataModelObject* first = editor->GetFirstObject();
    CktDataModelObject* second = editor->GetSecondObject();
    // Highlighting comes before the check of the defaults, so the ends light up even when no line
    // can be drawn. It also puts the highlights beneath the line.
    Highlight(context, first);
    Highlight(context, second);
    CktRelationshipDefaultsGroupProperty* defaults = document->GetMap()->GetStyleGroupProperty()->GetRelationshipDefaultsGroupProperty();
    if (defaults == nullptr || defaults->GetDefaultLineStyleProperty() == nullptr || defaults->GetDefaultColorProperty() == nullptr)
        return;
    const float w = defaults->GetDefaultLineStyleProperty()->m_lineWidth.Get();
    const EktLineDashStyle dash = defaults->GetDefaultLineStyleProperty()->m_lineDashStyle.Get();
    CktRGBAColor color(defaults->GetDefaultColorProperty()->m_lineColor.Get());
    // Halving keeps the style's own translucency in proportion: an alpha of 1.0 becomes 0.5, and
    // 0.6 becomes 0.3.
    color.SetAlpha(color.GetAlpha() / 2);
    if (first != nullptr && second != nullptr) {
        // The defaults may lack a connection style for an end; the enum's zero value is used then,
        // as it is for a missing line shape below.
        const auto shapeOf = [](CktConnectionStyleProperty* style) {
            return style != nullptr ? style->m_connectionShape.Get() : static_cast<EktConnectionShape>(0);
        };
        CktRelationshipLineShapeProperty* line = defaults->GetDefaultRelationshipLineShapeProperty();
        m_pController->GetRelationshipRenderer()->DrawRelationshipGeometry(
            context, editor->m_curvePoints, color, w, dash, editor->m_firstControlOffset, editor->m_secondControlOffset,
            shapeOf(defaults->GetDefaultFirstConnectionStyleProperty()), shapeOf(defaults->GetDefaultSecondConnectionStyleProperty()),
            line != nullptr ? line->m_lineShape.Get() : static_cast<EktLineShape>(0));
    } else if (first != nullptr || second != nullptr) {
        // Bounds testing is on here, so no line appears until the mouse has left the object the
        // relationship starts from.
        DrawLineToObject(context, first != nullptr ? first : second, color, w, dash, true);
    }
}

void CktQuartzRelationshipEditorRenderer::DrawEditing(CktGraphicsContext* context)
{
    CktMapViewRelationshipEditor* editor = GetEditor();
    CktRelationship* relationship = editor != nullptr ? editor->GetRelationship() : nullptr;
    // A relationship is only reached through the controller's editor, so m_pController is known to
    // be non-null from here on.
    if (relationship == nullptr)
        return;
    CktDataModelObject* first = editor->GetFirstObject();
    CktDataModelObject* second = editor->GetSecondObject();
    const uint32_t part = editor->GetDraggedPart();
    // The end objects are highlighted only while an end is being dragged; dragging a control point
    // shows the handles at the bottom instead.
    if (part == CktMapViewRelationshipEditor::kPartStart || part == CktMapViewRelationshipEditor::kPartEnd) {
        Highlight(context, first);
        Highlight(context, second);
    }
    const float w = relationship->GetLineStyleProperty()->m_lineWidth.Get();
    const EktLineDashStyle dash = relationship->GetLineStyleProperty()->m_lineDashStyle.Get();
    const EktLineShape lineShape = relationship->GetRelationshipLineShapeProperty()->m_lineShape.Get();
    CktRGBAColor color(relationship->GetColorProperty()->m_lineColor.Get());
    color.SetAlpha(color.GetAlpha() / 2);
    CktMapViewRelationshipRenderer* renderer = m_pController->GetRelationshipRenderer();
    if (first != nullptr && second != nullptr) {
        // Curve points and control offsets are passed on as the editor holds them. Nothing is
        // recomputed here, so the editor must have updated them before this call.
        renderer->DrawRelationshipGeometry(context, editor->m_curvePoints, color, w, dash, editor->m_firstControlOffset,
                                           editor->m_secondControlOffset,
                                           relationship->GetFirstConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.Get(),
                                           relationship->GetSecondConnectionGroupProperty()->GetConnectionStyleProperty()->m_connectionShape.Get(),
                                           lineShape);
    } else if (first != nullptr || second != nullptr) {
        // Unlike in DrawCreating the bounds test is off, so the line stays visible while the mouse
        // is over the object that is still attached.
        DrawLineToObject(context, first != nullptr ? first : second, color, w, dash, false);
    }
    if (part == CktMapViewRelationshipEditor::kPartFirstControl || part == CktMapViewRelationshipEditor::kPartSecondControl) {
        const CktFloatPoint* p = editor->m_curvePoints;
        // Index 6 is the highest one read, so the editor's array must hold at least seven points.
        // Drawing the handles last keeps them on top of the curve.
        renderer->DrawHandles(context, p[0], p[6], p[1], p[5], p[3], lineShape, true);
    }
}

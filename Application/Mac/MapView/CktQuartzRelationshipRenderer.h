#pragma once

#include "CktMapViewRelationshipRenderer.h"
#include "CktRGBAColor.h"
#include "EktConnectionShape.h"
#include "EktLineDashStyle.h"

#include <Quartz/CGPath.h>

class CktGraphicsContext;
class CktQuartzGraphicsContext;

// The relationship renderer that draws with Quartz: line shapes, the six end shapes and the
// handles of a selected relationship. It draws into Quartz contexts only; widths are in map units
// unless named otherwise.
class CktQuartzRelationshipRenderer : public CktMapViewRelationshipRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzRelationshipRenderer)
public:
    explicit CktQuartzRelationshipRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzRelationshipRenderer() override;

    // End shapes at (x, y), pointing back into the line along the angle (degrees). The filled
    // ones stroke their outline at the width w as well.
    virtual void DrawNoArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawDiamondArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawOpenArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawStealthArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawOvalArrow(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color, float w);
    virtual void DrawLine(CktGraphicsContext* context, const CktFloatPoint* points, const CktRGBAColor& color, float w,
                          EktLineDashStyle dashStyle, EktLineShape shape);
    // Tangent lines (Bezier and Straight only), discs on the ends and diamonds on the control
    // points, all of a constant size on screen. The middle point is not used.
    virtual void DrawControlHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd, const CktFloatPoint& secondEnd,
                                    const CktFloatPoint& firstControl, const CktFloatPoint& secondControl,
                                    const CktFloatPoint& middle, const CktRGBAColor& lineColor, const CktRGBAColor& endFill,
                                    const CktRGBAColor& controlFill, EktLineShape shape);

    // One relationship from its layout record and attributes; faded divides its alpha by five,
    // shadow multiplies it by the style's shadow alpha.
    void DrawRelationship(CktGraphicsContext* context, CktRelationship* relationship, bool faded, bool shadow) override;
    // A line and both its ends from explicit values; the width is in points.
    void DrawRelationshipGeometry(CktGraphicsContext* context, const CktFloatPoint* points, const CktRGBAColor& color,
                                  float widthInPoints, EktLineDashStyle dashStyle, CktFloatPoint firstDirection,
                                  CktFloatPoint secondDirection, EktConnectionShape firstShape, EktConnectionShape secondShape,
                                  EktLineShape lineShape) override;
    // One end by its shape value; nothing for unknown values.
    void DrawConnectionShape(CktGraphicsContext* context, float x, float y, float angle, const CktRGBAColor& color,
                             EktConnectionShape shape, float w);
    void DrawSelectionHandles(CktGraphicsContext* context, CktRelationship* relationship) override;
    void DrawHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd, const CktFloatPoint& secondEnd,
                     const CktFloatPoint& firstControl, const CktFloatPoint& secondControl, const CktFloatPoint& middle,
                     EktLineShape shape, bool faded) override;

    // The part of a line's path that can show in the area, for a path whose box is far larger
    // than the area. It is cut on the rasteriser's grid (1/256 unit): each curve is halved as
    // the rasteriser halves it (de Casteljau, while farther than twice the tolerance from flat),
    // down to pieces of about a quarter of the area, and only the smallest such piece that holds
    // every piece whose control hull, grown by reach, meets the area is kept, so that it is
    // flattened into the same segments as the whole; lines that miss the area are left out.
    // The kept points are given from origin, a whole-unit point (the path and the area are not).
    // Null when the path is not far larger than the area, or has elements it does not cut
    // (closed subpaths, quadratic curves) or coordinates beyond about four million units, or
    // kept points that CGFloat cannot hold exactly from origin.
    static CGMutablePathRef CreatePathCutToArea(CGPathRef path, const CGRect& area, CGFloat reach, CGFloat tolerance = 0.1f,
                                                const CGPoint& origin = CGPointZero);
    // The same for a filled outline (lines and curves, closed or not): only pieces of curves that
    // lie wholly above or below the area's rows, grown by reach, are left out, each replaced by a
    // straight line between its ends; lines are kept. Null as above.
    static CGMutablePathRef CreateOutlineCutToArea(CGPathRef path, const CGRect& area, CGFloat reach, CGFloat tolerance = 0.1f,
                                                   const CGPoint& origin = CGPointZero);

    // A solid path far larger than the drawn area, filled (as an outline) and stroked only where
    // it can show, as DrawPath would draw it with a solid line; false when it is to be drawn whole.
    static bool DrawCut(CktQuartzGraphicsContext* quartz, CGPathRef path, const CktRGBAColor& fillColor,
                        const CktRGBAColor& strokeColor, float w, bool stroke, bool fill);

    // The length of a filled end shape for a line of width w: the larger of 1.25 w and 2.5.
    static float GetArrowLength(float w);
    // How far a line of width w with its end shapes reaches beyond the curve's points.
    static float GetPaintMargin(float w);
    // Corner points of the end shapes, in drawing order.
    static void CalculateArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[3]);
    static void CalculateOpenArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[3]);
    static void CalculateStealthArrowPoints(float x, float y, float angle, float w, CktFloatPoint out[4]);
    static void CalculateDiamondPoints(float x, float y, float angle, float w, CktFloatPoint out[4]);
    // The centre of the oval end, set back behind the end point.
    static CktFloatPoint CalculateOvalCenter(float x, float y, float angle, float w);

    static const CktRGBAColor& GetEndHandleColor();
    static const CktRGBAColor& GetControlHandleColor();

};

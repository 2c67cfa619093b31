// The platform-neutral half of the boundary renderer: the path of each boundary shape over an
// outline, and what the layout asks of the drawn outline (its bounds, where a ray leaves it,
// whether a point lies on it or on a selection frame). Drawing is added by the Quartz half.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "EktBoundaryShape.h"

#include <Quartz/CGPath.h>
#include <vector>

class CktBoundary;
class CktGraphicsContext;
class CktMapViewRendererHost;
class CktRGBAColor;

class CktMapViewBoundaryRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewBoundaryRenderer)
public:
    explicit CktMapViewBoundaryRenderer(CktMapViewRendererHost* host);
    ~CktMapViewBoundaryRenderer() override;

    using Outline = std::vector<CktFloatPoint>;

    // The bounding box of the shape's path, control points included; (0, 0, 0, 0) when the path
    // is empty.
    virtual CktFloatRect GetShapeBounds(EktBoundaryShape shape, const Outline& outline);
    // Where the ray from the origin along the direction leaves the drawn outline.
    virtual CktFloatPoint FindOutlinePoint(EktBoundaryShape shape, const Outline& outline, const CktFloatPoint& direction,
                                           const CktFloatPoint& origin);
    // Whether the point lies within half the line width plus 0.75 of the boundary's drawn outline.
    virtual bool HitTest(CktBoundary* boundary, const CktFloatPoint& point);
    // Whether the point lies on the selection frame around the rectangle, a band that keeps its
    // size on screen.
    virtual bool HitTestFrame(const CktFloatRect& rect, const CktFloatPoint& point);

    // Draws the boundary's fill and outline; the base draws nothing.
    virtual void DrawBoundary(CktGraphicsContext* context, CktBoundary* boundary, bool faded);
    // The selection frame: the rectangle grown by the width on every side, stroked at that width
    // in the frame colour; the other two colours are not used. The base draws nothing.
    virtual void DrawFrame(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& frameColor,
                           const CktRGBAColor& secondColor, const CktRGBAColor& thirdColor, float width);
    // The boundary's outline only, in the colour, widened by the extra width in points. The base
    // draws nothing.
    virtual void DrawBoundaryFeedback(CktGraphicsContext* context, CktBoundary* boundary, const CktRGBAColor& color, float extraWidth);

    // Appends the boundary's stored outline as drawn; nothing without outline points.
    void AddBoundaryPath(CktBoundary* boundary, CGMutablePathRef path);
    // Appends the path of a shape over an outline; nothing for an empty outline or an unknown shape.
    static void AddShapePath(EktBoundaryShape shape, const Outline& outline, CGMutablePathRef path);

    // The point constructions of the wavy and rounded shapes over a closed outline.
    static Outline ComputeZigzagPoints(const Outline& outline);
    static Outline ComputeScallopPoints(const Outline& outline);
    static Outline ComputeWavePoints(const Outline& outline);
    static Outline ComputeCurvedCornerPoints(const Outline& outline);

    static void AddPolylinePath(const Outline& points, bool closed, CGMutablePathRef path);
    // Closed chains of curves through groups of points that overlap by one point.
    static void AddSmoothGroupsPath(const Outline& points, size_t step, size_t group, CGMutablePathRef path);
    // Groups of four points A, B, C, corner: the edge to B and a curve round the corner to C.
    static void AddRoundedCornersPath(const Outline& points, CGMutablePathRef path);
    // The open bracket of fifteen points; nothing with fewer.
    static void AddSummaryArcPath(const Outline& points, CGMutablePathRef path);

protected:
    CktMapViewRendererHost* m_pHost;
};

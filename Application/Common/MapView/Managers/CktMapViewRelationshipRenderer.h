// The platform-neutral half of the relationship renderer: the path of each line shape through a
// relationship's seven curve points, and what the layout asks of the drawn line (whether a point
// lies on it, whether it meets a rectangle, its flattened points). Drawing is added by the
// Quartz half.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "EktConnectionShape.h"
#include "EktLineDashStyle.h"
#include "EktLineShape.h"

#include <Quartz/CGPath.h>
#include <vector>

class CktGraphicsContext;
class CktMapViewRendererHost;
class CktRGBAColor;
class CktRelationship;

class CktMapViewRelationshipRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRelationshipRenderer)
public:
    explicit CktMapViewRelationshipRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewRelationshipRenderer() override;

    // Start, first control point, first middle handle, middle point, second middle handle,
    // second control point, end.
    static constexpr int CurvePointCount = 7;

    // Whether the line, grown by half the width, meets the rectangle.
    virtual bool LineIntersectsRect(const CktFloatPoint* points, EktLineShape shape, float width, const CktFloatRect& rect);
    // Whether the point lies on the line stroked at the width.
    virtual bool LineContainsPoint(const CktFloatPoint* points, EktLineShape shape, const CktFloatPoint& point, float width);
    // Appends the points of the flattened line, in order.
    virtual void GetLinePolyline(const CktFloatPoint* points, EktLineShape shape, std::vector<CktFloatPoint>& polyline);

    // Draws the line, its arrowheads and its label area; the base draws nothing.
    virtual void DrawRelationship(CktGraphicsContext* context, CktRelationship* relationship, bool faded, bool shadow);
    // A line and both its ends from explicit values; the width is in points. The base draws
    // nothing.
    virtual void DrawRelationshipGeometry(CktGraphicsContext* context, const CktFloatPoint* points, const CktRGBAColor& color,
                                          float widthInPoints, EktLineDashStyle dashStyle, CktFloatPoint firstDirection,
                                          CktFloatPoint secondDirection, EktConnectionShape firstShape, EktConnectionShape secondShape,
                                          EktLineShape lineShape);
    // The handles of a selected relationship over its layout record. The base draws nothing.
    virtual void DrawSelectionHandles(CktGraphicsContext* context, CktRelationship* relationship);
    // The handles over explicit points in the standard colours, at a fifth of their alpha when
    // faded. The base draws nothing.
    virtual void DrawHandles(CktGraphicsContext* context, const CktFloatPoint& firstEnd, const CktFloatPoint& secondEnd,
                             const CktFloatPoint& firstControl, const CktFloatPoint& secondControl, const CktFloatPoint& middle,
                             EktLineShape shape, bool faded);

    // Over the relationship's layout record and attributes: the line with a tolerance of 3 view
    // units beyond its width, its meeting with a rectangle, its flattened points.
    bool HitTest(CktRelationship* relationship, const CktFloatPoint& point);
    bool IntersectsRect(CktRelationship* relationship, const CktFloatRect& rect);
    void GetRelationshipBounds(CktRelationship* relationship, std::vector<CktFloatPoint>& polyline);

    // Appends the line of the shape; nothing for an unknown shape.
    static void AddLinePath(const CktFloatPoint* points, EktLineShape shape, CGMutablePathRef path);

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    CktMapViewRendererHost* m_pController;
};

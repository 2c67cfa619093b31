#pragma once

#include "CktMapViewStructureRenderer.h"

#include <Quartz/CGPath.h>

// The Quartz drawing of a topic's place in the tree: connection bands, collapse signs and
// connection pins. It draws into Quartz contexts only.
class CktQuartzStructureRenderer : public CktMapViewStructureRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzStructureRenderer)
public:
    explicit CktQuartzStructureRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzStructureRenderer() override;

    // A disc of the collapse-sign size with a minus, or a plus when collapsed; white, or grey for
    // style 2 (a branch holding external-topic data). The side flag is not used.
    void DrawCollapseSign(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre, bool collapsed,
                          int side, int style) override;
    // A white disc of the connection-point size, black when pinned. The side flag is not used.
    void DrawConnectionPoint(CktGraphicsContext* context, const CktRGBAColor& lineColor, const CktFloatPoint& centre, bool pinned,
                             int side) override;
    void DrawConnectionShape(CktGraphicsContext* context, const SktStructureGeometry& geometry, bool across) override;

    // A band tapering from the start width to the end width, filled and outlined in the line
    // colour; a single stroked line when the widths differ by no more than a device pixel.
    void DrawHorizontalConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& geometry);
    void DrawVerticalConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& geometry);

protected:
    void DrawConnectionLine(CktGraphicsContext* context, const SktStructureGeometry& geometry, bool horizontal);
    // The elbow from the current point `from` to `to`: a quarter circle (1), a 45-degree shear (2)
    // or a straight line (0). Coordinates are (along the legs, across them).
    static void AddCornerPath(CGMutablePathRef path, int32_t cornerStyle, const CktFloatPoint& from, const CktFloatPoint& to,
                              bool firstSide, bool horizontal);
};

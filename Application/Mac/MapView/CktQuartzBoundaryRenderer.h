#pragma once

#include "CktMapViewBoundaryRenderer.h"
#include "CktRGBAColor.h"
#include "EktLineDashStyle.h"

class CktGraphicsContext;

// One boundary drawing: an outline, its colours, width (map units), dash style and shape.
struct CktBoundaryDrawInfo {
    const CktMapViewBoundaryRenderer::Outline* outline = nullptr;
    CktRGBAColor lineColor{0, 0, 0, 1};
    CktRGBAColor fillColor{0, 0, 0, 1};
    float lineWidth = 1.0f;
    EktLineDashStyle dashStyle = static_cast<EktLineDashStyle>(0);
    EktBoundaryShape shape = static_cast<EktBoundaryShape>(0);
};

// The boundary renderer that draws with Quartz; it draws into Quartz contexts only.
class CktQuartzBoundaryRenderer : public CktMapViewBoundaryRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzBoundaryRenderer)
public:
    explicit CktQuartzBoundaryRenderer(CktMapViewRendererHost* host);
    ~CktQuartzBoundaryRenderer() override;

    // Strokes the rectangle grown by the width on every side; the other two colours are unused.
    void DrawFrame(CktGraphicsContext* context, const CktFloatRect& rect, const CktRGBAColor& frameColor,
                   const CktRGBAColor& secondColor, const CktRGBAColor& thirdColor, float width) override;
    // Fills (closed shapes with a visible fill only) and strokes the shape over the outline.
    virtual void DrawBoundaryShape(CktGraphicsContext* context, const CktBoundaryDrawInfo& info);

    // Draws the boundary with its own attributes over its stored outline. A boundary keeps its
    // colours when its topic is faded.
    void DrawBoundary(CktGraphicsContext* context, CktBoundary* boundary, bool faded = false) override;
    // The outline only, in the colour, widened by the extra width in points.
    void DrawBoundaryFeedback(CktGraphicsContext* context, CktBoundary* boundary, const CktRGBAColor& color, float extraWidth) override;

private:
    // The boundary's own attributes over its stored outline; false without a layout record.
    bool MakeDrawInfo(CktBoundary* boundary, CktBoundaryDrawInfo& info) const;
};

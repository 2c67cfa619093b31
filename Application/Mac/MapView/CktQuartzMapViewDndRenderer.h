// The drag-and-drop feedback renderer that fills and outlines with Quartz; it draws into Quartz
// contexts only.
#pragma once

#include "CktMapViewDndRenderer.h"

class CktQuartzMapViewDndRenderer : public CktMapViewDndRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzMapViewDndRenderer)
public:
    explicit CktQuartzMapViewDndRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzMapViewDndRenderer() override;

    void DrawFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill, const CktRGBAColor& outline) override;
    void FillFeedbackRect(const CktFloatRect& rect, const CktRGBAColor& fill) override;

    // Fills the rectangle and, when asked, outlines it at least one device pixel wide.
    void DrawRect(const CktFloatRect& rect, bool withOutline, const CktRGBAColor& fill, const CktRGBAColor& outline);
};

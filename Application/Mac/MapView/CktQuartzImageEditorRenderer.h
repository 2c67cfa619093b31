// The image editor's frame and handles drawn with Quartz, without anti-aliasing.
#pragma once

#include "CktMapViewImageEditorRenderer.h"

class CktQuartzImageEditorRenderer : public CktMapViewImageEditorRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzImageEditorRenderer)
public:
    explicit CktQuartzImageEditorRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzImageEditorRenderer() override;

protected:
    void BeginDraw(CktGraphicsContext* context) override;
};

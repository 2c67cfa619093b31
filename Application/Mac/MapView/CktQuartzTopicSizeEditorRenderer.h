// The topic size editor's feedback drawn with Quartz: the selection strip at the width being
// dragged and, when the option asks for it, a light panel with the text flowed at that width.
#pragma once

#include "CktMapViewTopicSizeEditorRenderer.h"
#include "CktFloatRect.h"

class CktTopic;

class CktQuartzTopicSizeEditorRenderer : public CktMapViewTopicSizeEditorRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzTopicSizeEditorRenderer)
public:
    explicit CktQuartzTopicSizeEditorRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzTopicSizeEditorRenderer() override;

    void DrawResizing(CktGraphicsContext* context) override;
    // Nothing.
    void DrawExtra(CktGraphicsContext* context) override;

    // The strip's rectangle before the strip grows it: the shape bounds at the new width, with
    // the preview when shown, one screen point larger on every side.
    CktFloatRect GetStripRect(CktTopic* topic, bool preview);
};

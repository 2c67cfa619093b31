// The clipboard renderer of the program's map view: draws through Quartz, so a drag picture can
// be half transparent.
#pragma once

#include "CktMapViewClipboardRenderer.h"

class CktQuartzClipboardRenderer : public CktMapViewClipboardRenderer {
public:
    explicit CktQuartzClipboardRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzClipboardRenderer() override;

protected:
    void DrawObject(CktGraphicsContext* context, CktTopic* topic, float alpha, bool subtree) override;
};

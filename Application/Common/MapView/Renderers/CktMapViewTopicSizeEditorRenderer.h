// Draws the topic size editor's feedback: the topic's selection strip at the width being dragged
// and its text flowed at that width. The platform subclass does the drawing.
#pragma once

#include "CObject.h"

class CktGraphicsContext;
class CktMapViewRendererHost;

class CktMapViewTopicSizeEditorRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTopicSizeEditorRenderer)
public:
    explicit CktMapViewTopicSizeEditorRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewTopicSizeEditorRenderer() override;

    // The resizing feedback while the editor's handle is dragged, else nothing.
    void Draw(CktGraphicsContext* context);
    virtual void DrawResizing(CktGraphicsContext* context) = 0;
    virtual void DrawExtra(CktGraphicsContext* context) = 0;

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    CktMapViewRendererHost* m_pController;
};

// Draws the image editor's feedback: a frame round the edited topic's picture and its resize
// handles, which keep their size on screen.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"

class CktGraphicsContext;
class CktMapViewRendererHost;
class CktMapViewImageEditor;

class CktMapViewImageEditorRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewImageEditorRenderer)
public:
    explicit CktMapViewImageEditorRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewImageEditorRenderer() override;

    // Nothing unless the editor is active on a topic that holds a picture.
    void Draw(CktGraphicsContext* context);
    // The edited topic's picture as laid out; (0, 0, 0, 0) without one.
    CktFloatRect GetImageRect();
    // The corners, and the edge midpoints where the picture is at least a handle wide or high.
    virtual void DrawHandles(CktGraphicsContext* context, const CktFloatRect& imageRect);
    virtual void DrawHandle(CktGraphicsContext* context, const CktFloatPoint& point);
    virtual void DrawImageFrame(CktGraphicsContext* context, const CktFloatRect& imageRect);
    // While resizing: the picture drawn at its candidate size over a veiled picture, and the frame
    // of that size.
    virtual void DrawPreview(CktGraphicsContext* context, const CktFloatRect& imageRect, const CktFloatRect& feedbackRect);
    virtual void DrawFeedbackFrame(CktGraphicsContext* context, const CktFloatRect& feedbackRect);

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    virtual void BeginDraw(CktGraphicsContext* context);
    virtual void EndDraw(CktGraphicsContext* context);
    CktMapViewImageEditor* GetEditor() const;
    // The handle's side in map units at the view's zoom.
    float GetHandleLength();

    CktMapViewRendererHost* m_pController;
};

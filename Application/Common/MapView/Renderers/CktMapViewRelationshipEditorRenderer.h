// Draws the relationship editor's feedback: the relationship as it would become while it is
// drawn or changed. The platform subclass does the drawing.
#pragma once

#include "CObject.h"

class CktGraphicsContext;
class CktMapViewRendererHost;

class CktMapViewRelationshipEditorRenderer : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewRelationshipEditorRenderer)
public:
    explicit CktMapViewRelationshipEditorRenderer(CktMapViewRendererHost* controller);
    ~CktMapViewRelationshipEditorRenderer() override;

    // The editing feedback while an existing relationship changes, else the creating feedback
    // while a new one is drawn, else nothing.
    void Draw(CktGraphicsContext* context);
    virtual void DrawEditing(CktGraphicsContext* context) = 0;
    virtual void DrawCreating(CktGraphicsContext* context) = 0;

    CktMapViewRendererHost* GetController() const { return m_pController; }

protected:
    CktMapViewRendererHost* m_pController;
};

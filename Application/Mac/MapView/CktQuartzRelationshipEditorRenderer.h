// The relationship editor's feedback drawn with Quartz: the relationship as it would become at
// half its alpha, the objects under its ends highlighted, and the faded handles while a control
// point moves.
#pragma once

#include "CktMapViewRelationshipEditorRenderer.h"

class CktDataModelObject;
class CktRGBAColor;
class CktMapViewRelationshipEditor;

class CktQuartzRelationshipEditorRenderer : public CktMapViewRelationshipEditorRenderer {
    DECLARE_RUNTIME_CLASS(CktQuartzRelationshipEditorRenderer)
public:
    explicit CktQuartzRelationshipEditorRenderer(CktMapViewRendererHost* controller);
    ~CktQuartzRelationshipEditorRenderer() override;

    void DrawEditing(CktGraphicsContext* context) override;
    void DrawCreating(CktGraphicsContext* context) override;

private:
    CktMapViewRelationshipEditor* GetEditor() const;
    // The glow of a topic or the outline of a boundary in orange.
    void Highlight(CktGraphicsContext* context, CktDataModelObject* object);
    // The straight line from the mouse to where it meets the object; with the bounds test,
    // nothing while the mouse lies inside the object.
    void DrawLineToObject(CktGraphicsContext* context, CktDataModelObject* object, const CktRGBAColor& color, float widthInPoints,
                          int32_t dashStyle, bool boundsTest);
};

/*
 * Chooses which of two abstract drawing methods runs by asking the relationship editor for its
 * state on each draw, and draws nothing when controller, managers or editor is absent.
 */
#include "CktMapViewRelationshipEditorRenderer.h"

#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewRelationshipEditorRenderer, CObject)

CktMapViewRelationshipEditorRenderer::CktMapViewRelationshipEditorRenderer(CktMapViewRendererHost* controller) : m_pController(controller)
{
}

CktMapViewRelationshipEditorRenderer::~CktMapViewRelationshipEditorRenderer() = default;

void CktMapViewRelationshipEditorRenderer::Draw(CktGraphicsContext* context)
{
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    CktMapViewRelationshipEditor* editor = managers != nullptr ? managers->GetRelationshipEditor() : nullptr;
    if (editor == nullptr)
        return;
    // Editing is asked first, so it wins if the editor should report both states.
    if (editor->IsEditing())
        DrawEditing(context);
    else if (editor->IsCreating())
        DrawCreating(context);
}

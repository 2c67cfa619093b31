/*
 * Passes a draw request on to the resize drawing, but only while the topic size editor reports a
 * drag.
 */
#include "CktMapViewTopicSizeEditorRenderer.h"

#include "CktMapViewRendererHost.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewTopicSizeEditor.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicSizeEditorRenderer, CObject)

CktMapViewTopicSizeEditorRenderer::CktMapViewTopicSizeEditorRenderer(CktMapViewRendererHost* controller) : m_pController(controller) {}

CktMapViewTopicSizeEditorRenderer::~CktMapViewTopicSizeEditorRenderer() = default;

void CktMapViewTopicSizeEditorRenderer::Draw(CktGraphicsContext* context)
{
    // A missing controller, manager set or editor simply means nothing is drawn, so Draw can be
    // called before they are set up.
    CktMapViewInteractionManagers* managers = m_pController != nullptr ? m_pController->GetInteractionManagers() : nullptr;
    CktMapViewTopicSizeEditor* editor = managers != nullptr ? managers->GetTopicSizeEditor() : nullptr;
    if (editor != nullptr && editor->IsDragging())
        DrawResizing(context);
}

/*
 * Tracks the topic whose width handles are shown and whether one is being dragged. ShowHandles
 * must come before BeginDrag, and End resets everything, including the public width and preview
 * rectangle.
 */
#include "CktMapViewTopicSizeEditor.h"

#include "CktDocument.h"
#include "CktTopic.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicSizeEditor, CObject)

CktMapViewTopicSizeEditor::CktMapViewTopicSizeEditor(CktDocument* document) : m_pDocument(document) {}

CktMapViewTopicSizeEditor::~CktMapViewTopicSizeEditor() = default;

void CktMapViewTopicSizeEditor::ShowHandles(CktTopic* topic, uint32_t handle)
{
    if (topic == nullptr) {
        End();
        return;
    }
    m_active = true;
    m_handle = handle;
    m_topicId = topic->GetObjectId();
}

void CktMapViewTopicSizeEditor::BeginDrag()
{
    // Without shown handles this stays false, so no drag can run outside an edit.
    m_dragging = m_active;
}

void CktMapViewTopicSizeEditor::EndDrag()
{
    m_dragging = false;
}

void CktMapViewTopicSizeEditor::End()
{
    m_active = m_dragging = false;
    m_handle = 0;
    m_topicId = CktId();
    m_textWidth = 0.0f;
    m_previewTextRect = CktFloatRect();
}

bool CktMapViewTopicSizeEditor::IsActive()
{
    // The topic may have been deleted since the last call; ending here also clears the drag flag,
    // which is why this query is not const.
    if (m_active && GetTopic() == nullptr)
        End();
    return m_active;
}

CktTopic* CktMapViewTopicSizeEditor::GetTopic() const
{
    if (!m_active || m_pDocument == nullptr)
        return nullptr;
    return dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_topicId));
}

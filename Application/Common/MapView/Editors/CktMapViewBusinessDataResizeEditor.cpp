/*
 * Previews a resize of the business data drawn on a topic and runs no command itself. BeginEdit
 * stores the topic's id and the handle, SetResizing switches the preview on, SetNewSize feeds it
 * candidate sizes and EndEdit clears the state. RecomputeRects derives the data rectangle from the
 * topic's layout and the feedback rectangle from that; the getters run it first, so they follow
 * layout changes.
 */
#include "CktMapViewBusinessDataResizeEditor.h"

#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewImageEditor.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

IMPLEMENT_RUNTIME_CLASS(CktMapViewBusinessDataResizeEditor, CktMapViewInteractionManager)

CktMapViewBusinessDataResizeEditor::CktMapViewBusinessDataResizeEditor(CktMapViewController* controller,
                                                                       CktMapViewInteractionManagerHost* host)
    : CktMapViewInteractionManager(controller, host), m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr)
{
}

CktMapViewBusinessDataResizeEditor::~CktMapViewBusinessDataResizeEditor() = default;

void CktMapViewBusinessDataResizeEditor::BeginEdit(CktTopic* topic, int32_t handle)
{
    if (topic == nullptr)
        return;
    m_active = true;
    m_hasTopic = true;
    m_topicId = topic->GetObjectId();
    m_handle = handle;
    RecomputeRects();
    // The candidate starts at the laid-out size, which RecomputeRects has just read through the id
    // set above, so switching resizing on moves nothing until a different size arrives.
    m_newSize = CktFloatSize{m_businessDataRect.width, m_businessDataRect.height};
    Begin();
}

void CktMapViewBusinessDataResizeEditor::SetNewSize(const CktFloatSize& size)
{
    if (size.width == m_newSize.width && size.height == m_newSize.height)
        return;
    m_newSize = size;
    RecomputeRects();
}

void CktMapViewBusinessDataResizeEditor::EndEdit()
{
    End();
    // A zero candidate collapses the feedback of a running resize, and RecomputeRects then saves
    // the rectangle last shown as the previous one. Without a resize the feedback is the data
    // rectangle, which the test below saves instead. Both need the topic id, so it is cleared
    // afterwards.
    m_newSize = CktFloatSize();
    RecomputeRects();
    if (!m_feedbackRect.IsEmpty())
        m_previousFeedbackRect = m_feedbackRect;
    m_feedbackRect = CktFloatRect();
    m_hasTopic = false;
    m_topicId = CktId();
    m_active = false;
    m_resizing = false;
}

CktTopic* CktMapViewBusinessDataResizeEditor::GetTopic() const
{
    if (!m_hasTopic || m_pDocument == nullptr)
        return nullptr;
    return dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_topicId));
}

void CktMapViewBusinessDataResizeEditor::RecomputeRects()
{
    CktTopic* topic = GetTopic();
    CktFloatRect data;
    if (topic != nullptr && m_pController != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        const CktFloatRect& t = record->m_topicRect;
        const CktFloatMargin& m = record->m_structureMargins;
        const float left = t.GetMinX() + 2.0f * m.left + record->GetSecondSideExtension().width;
        const float bottom = t.GetMaxY() - 2.0f * m.bottom;
        const CktFloatSize& size = record->GetBusinessDataContainerSize();
        // The container position gives the lower edge relative to bottom, so the height comes off
        // for the top: a topic ending at 100 with a bottom margin of 5 puts bottom at 90, and a
        // position of -10 with a height of 30 makes the data span 50 to 80.
        data = CktFloatRect(left + record->GetBusinessDataContainerPosition().x,
                            bottom + record->GetBusinessDataContainerPosition().y - size.height, size.width, size.height);
    }
    if (!data.IsEqual(m_businessDataRect))
        m_businessDataRect = data;
    // Handle 18 is the centred one here; no other handle resizes about the centre.
    const int32_t handle = m_handle == kHandleCentre ? CktMapViewImageEditor::kHandleImage
                           : m_handle == CktMapViewImageEditor::kHandleImage ? -1
                                                                            : m_handle;
    // Handle -1 matches no case of MoveByHandle, which then returns the rectangle unchanged.
    const CktFloatRect feedback =
        m_resizing ? CktMapViewImageEditor::MoveByHandle(m_businessDataRect, m_newSize, handle, false) : m_businessDataRect;
    if (!feedback.IsEqual(m_feedbackRect)) {
        m_previousFeedbackRect = m_feedbackRect;
        m_feedbackRect = feedback;
    }
}

CktFloatRect CktMapViewBusinessDataResizeEditor::GetBusinessDataRect()
{
    RecomputeRects();
    return m_businessDataRect;
}

CktFloatRect CktMapViewBusinessDataResizeEditor::GetFeedbackRect()
{
    RecomputeRects();
    return m_feedbackRect;
}

CktFloatRect CktMapViewBusinessDataResizeEditor::CalculateRect()
{
    RecomputeRects();
    CktFloatRect result = m_feedbackRect;
    if (CktTopic* topic = GetTopic(); topic != nullptr && m_pController != nullptr)
        result.Union(m_pController->GetObjectBounds(topic));
    return result;
}

/*
 * Previews and commits a new text width for a topic while its left or right handle is dragged.
 * BeginResize loads the topic's text into a private measurer, TrackResize turns the horizontal
 * pointer distance into a width, and EndResize may send the width command before it releases the
 * text. Shown handles and a running drag have separate flags, so handles can be visible without a
 * drag.
 */
#include "CktMapViewTopicSizeEditor.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktMapViewController.h"
#include "CktMapViewRichTextManager.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicSizeEditorHost.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <algorithm>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewTopicSizeEditor, CObject)

CktMapViewTopicSizeEditor::CktMapViewTopicSizeEditor(CktMapViewController* controller, CktMapViewTopicSizeEditorHost* host)
    : m_pController(controller),
      m_pHost(host),
      m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr),
      m_pMeasurer(std::make_unique<CktMapViewRichTextManager>())
{
}

CktMapViewTopicSizeEditor::~CktMapViewTopicSizeEditor() = default;

void CktMapViewTopicSizeEditor::ShowHandles(CktTopic* topic, uint32_t handle)
{
    if (topic == nullptr) {
        End();
        return;
    }
    m_active = true;
    m_handle = handle;
    m_hasTopic = true;
    m_topicId = topic->GetObjectId();
    if (m_pHost != nullptr)
        m_pHost->OnTopicSizeEditStarted();
}

void CktMapViewTopicSizeEditor::HideHandles()
{
    // The host is told before the topic and bounds are cleared, so m_active is still true during
    // this call; IsActive has to allow for that.
    if (m_pHost != nullptr)
        m_pHost->OnTopicSizeEditEnded();
    ClearBounds();
    m_hasTopic = false;
    m_topicId = CktId();
    m_active = false;
}

void CktMapViewTopicSizeEditor::BeginResize(CktTopic* topic, uint32_t handle, const CktFloatPoint& point)
{
    if (topic == nullptr || m_pController == nullptr)
        return;
    // The flag and the topic id must be set before ComputeWidth, because GetBounds adds the
    // preview only while dragging and both look the topic up by its id.
    m_dragging = true;
    const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    m_pMeasurer->SetTextProperty(topic->GetTextProperty());
    m_pMeasurer->SetUseMinimumWidth(record->m_useMinimumWidth != 0);
    m_pMeasurer->SetMinimumWidth(record->GetMinimumTextWidth());
    m_pMeasurer->SetFixedWidth(true);
    m_hasTopic = true;
    m_topicId = topic->GetObjectId();
    m_handle = handle;
    m_startPoint = m_currentPoint = point;
    ComputeWidth();
    if (m_pHost != nullptr)
        m_pHost->OnTopicSizeEditStarted();
}

void CktMapViewTopicSizeEditor::TrackResize(const CktFloatPoint& point)
{
    m_currentPoint = point;
    ComputeWidth();
    if (m_pHost != nullptr)
        m_pHost->OnTopicSizeEditChanged();
}

void CktMapViewTopicSizeEditor::EndResize(bool commit)
{
    CktTopic* topic = GetTopic();
    if (commit && topic != nullptr && m_pDocument != nullptr) {
        m_pDocument->GetCommandProcessor()->ProcessCommand(
            CktCommandFactory::Get()->CreateTopicWidthCommand(m_pDocument, topic, m_textWidth).get());
    }
    // The measurer lets go of the topic's text after the drag, even when the topic no longer
    // exists or nothing is committed.
    m_pMeasurer->SetTextProperty(nullptr);
    if (m_pHost != nullptr)
        m_pHost->OnTopicSizeEditEnded();
    ClearBounds();
    m_previewTextRect = CktFloatRect();
    m_hasTopic = false;
    m_topicId = CktId();
    m_dragging = false;
}

// Stops handles and drag without telling the host or sending a command. The bounds keep their
// values.
void CktMapViewTopicSizeEditor::End()
{
    if (m_dragging)
        m_pMeasurer->SetTextProperty(nullptr);
    m_active = m_dragging = false;
    m_handle = 0;
    m_hasTopic = false;
    m_topicId = CktId();
    m_textWidth = 0.0f;
    m_previewTextRect = CktFloatRect();
}

bool CktMapViewTopicSizeEditor::IsActive()
{
    // HideHandles calls the host while m_active is still set and the topic is still missing. If
    // the host asks IsActive in that call, the guard stops it from hiding the handles again
    // without end.
    if (!m_guard && m_active && GetTopic() == nullptr) {
        m_guard = true;
        HideHandles();
        m_guard = false;
    }
    return m_active;
}

CktTopic* CktMapViewTopicSizeEditor::GetTopic() const
{
    if (!m_hasTopic || m_pDocument == nullptr)
        return nullptr;
    return dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_topicId));
}

void CktMapViewTopicSizeEditor::ComputeWidth()
{
    CktTopic* topic = GetTopic();
    if (topic == nullptr || m_pController == nullptr)
        return;
    const float dx = m_currentPoint.x - m_startPoint.x;
    const float sign = m_handle == kHandleRight ? 1.0f : -1.0f;
    // The width starts from the stored text width, so steps of the drag do not add up. With a
    // stored 80, the left handle at dx -30 gives 110, and the right handle at dx -100 gives -20,
    // which becomes 0.
    m_textWidth = std::max(sign * dx + m_pController->GetTopicViewCache(topic)->m_textSize.width, 0.0f);
    m_pMeasurer->SetWidth(m_textWidth);
    GetBounds();
}

void CktMapViewTopicSizeEditor::ClearBounds()
{
    if (!m_bounds.IsEmpty())
        m_previousBounds = m_bounds;
    m_bounds = CktFloatRect();
}

CktFloatRect CktMapViewTopicSizeEditor::GetBounds()
{
    CktTopic* topic = GetTopic();
    if (topic == nullptr || m_pController == nullptr)
        return m_bounds;
    const CktFloatRect r = m_pController->GetObjectBounds(topic);
    CktFloatRect result = r;
    if (m_dragging) {
        const float dx = m_currentPoint.x - m_startPoint.x;
        CktFloatRect moved = r;
        if (m_handle == kHandleRight) {
            moved.width += dx;
        } else {
            // The left handle moves x and takes the same amount off the width, so the right edge
            // stays where it is.
            moved.x += dx;
            moved.width -= dx;
        }
        result.Union(moved);
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        const CktFloatPoint origin = m_pController->GetTopicManager()->GetTextOrigin(topic);
        const CktFloatRect text = m_pMeasurer->GetTextBounds(false);
        // The stored text position marks the bottom of the text, so the top lies one measured
        // height above it and the preview grows upwards as it wraps.
        m_previewTextRect = CktFloatRect(origin.x + record->m_textPosition.x, origin.y + record->m_textPosition.y - text.height,
                                         text.width, text.height);
        result.Union(m_previewTextRect);
    }
    // One view unit expressed in map units, so the margins below keep their size on screen at any
    // zoom.
    const float s = m_pController->ConvertSizeFromView(CktFloatSize{1.0f, 1.0f}).width;
    result.Inflate(2.0f * s, 2.0f * s);
    result.y -= 6.0f * s;
    result.height += 7.0f * s;
    if (!result.IsEqual(m_bounds)) {
        m_previousBounds = m_bounds;
        m_bounds = result;
    }
    return m_bounds;
}

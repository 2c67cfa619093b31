/*
 * Edits the size of a topic's picture. BeginEdit takes the topic and its stored picture size,
 * BeginResize picks a handle, SetResizeSize updates the candidate size, and EndResize turns the
 * candidate into a command; EndEdit then forgets the topic. RecomputeRects reads the picture's
 * place from the layout and lets MoveByHandle derive the feedback rectangle from it, and the
 * rectangle getters run it first so that they do not return a stale layout.
 */
#include "CktMapViewImageEditor.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktImage.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktMapViewController.h"
#include "CktMapViewTopicManager.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewImageEditor, CktMapViewInteractionManager)

CktMapViewImageEditor::CktMapViewImageEditor(CktMapViewController* controller, CktMapViewInteractionManagerHost* host)
    : CktMapViewInteractionManager(controller, host), m_pDocument(controller != nullptr ? controller->GetDocument() : nullptr)
{
}

CktMapViewImageEditor::~CktMapViewImageEditor() = default;

void CktMapViewImageEditor::SetTopic(CktTopic* topic)
{
    // Sets only the flags and the id; unlike BeginEdit it neither calls Begin nor loads a
    // candidate size.
    m_active = topic != nullptr;
    m_hasTopic = topic != nullptr;
    m_topicId = topic != nullptr ? topic->GetObjectId() : CktId();
}

void CktMapViewImageEditor::BeginEdit(CktTopic* topic)
{
    if (topic == nullptr)
        return;
    m_active = true;
    m_hasTopic = true;
    m_topicId = topic->GetObjectId();
    m_newSize = CktFloatSize();
    CktImageProperty* holder = topic->FindImageProperty();
    CktImage* image = holder != nullptr ? holder->GetImage() : nullptr;
    // Without a picture or a stored size the candidate stays at zero.
    if (image != nullptr && image->HasImageSizeProperty())
        image->GetImageSizeProperty()->GetSize(m_newSize.width, m_newSize.height);
    if (m_pController != nullptr)
        m_pController->ScrollObjectIntoView(topic);
    Begin();
}

void CktMapViewImageEditor::BeginResize(int32_t handle)
{
    m_resizing = true;
    m_handle = handle;
    Update();
}

void CktMapViewImageEditor::SetResizeSize(const CktFloatSize& size, bool centred)
{
    // Stored even when the size is the same, since switching between centred and not moves the
    // feedback by itself; the getters pick that up when they recompute.
    m_centred = centred;
    if (size.width != m_newSize.width || size.height != m_newSize.height) {
        m_newSize = size;
        RecomputeRects();
    }
    Update();
}

void CktMapViewImageEditor::EndResize()
{
    // Cleared first, so any recompute from here on makes the feedback the laid-out picture again.
    // The candidate size, handle and centring stay set for the command.
    m_resizing = false;
    if (m_pDocument != nullptr && GetTopic() != nullptr) {
        // The command is given the document but not the topic; GetTopic above only makes sure that
        // the edited topic still exists. The unique_ptr keeps ownership, and ProcessCommand gets a
        // plain pointer.
        std::unique_ptr<CktCommand> command =
            CktCommandFactory::Get()->CreateImageSizeCommand(m_pDocument, m_newSize, m_handle, m_centred);
        m_pDocument->GetCommandProcessor()->ProcessCommand(command.get());
    }
    Update();
}

void CktMapViewImageEditor::EndEdit()
{
    End();
    // With a resize still running, the zero size collapses the feedback and RecomputeRects moves
    // the rectangle last shown into the previous one; the emptiness test then keeps it from being
    // overwritten. The topic id must still be set here, or the picture could not be found.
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

void CktMapViewImageEditor::RemoveImage()
{
    // Ends the edit before the command runs, so the editor no longer refers to the topic while its
    // picture is removed.
    EndEdit();
    if (m_pDocument == nullptr)
        return;
    m_pDocument->GetCommandProcessor()->ProcessCommand(CktCommandFactory::Get()->CreateRemoveImageCommand(m_pDocument).get());
}

CktTopic* CktMapViewImageEditor::GetTopic() const
{
    if (!m_hasTopic || m_pDocument == nullptr)
        return nullptr;
    return dynamic_cast<CktTopic*>(m_pDocument->FindDataModelObjectById(m_topicId));
}

CktFloatRect CktMapViewImageEditor::MoveByHandle(const CktFloatRect& image, const CktFloatSize& newSize, int32_t handle, bool centred)
{
    const float dw = newSize.width - image.width;
    const float dh = newSize.height - image.height;
    // x and y moves in halves of dw and dh.
    int mx = 0;
    // A factor of 0 keeps the left or top edge, 1 the centre and 2 the right or bottom edge. A
    // picture of 100 by 40 at (10, 20) resized to 120 by 50 has dw 20 and dh 10: the left handle
    // gives (-10, 15), with the right edge still at 110, the bottom-right handle keeps (10, 20),
    // and centred gives (0, 15).
    int my = 0;
    if (handle == kHandleImage || (centred && handle >= kHandleLeft && handle <= kHandleBottomRight)) {
        mx = my = 1;
    } else {
        switch (handle) {
        case kHandleLeft: mx = 2; my = 1; break;
        case kHandleTop: mx = 1; my = 2; break;
        case kHandleRight: my = 1; break;
        case kHandleBottom: mx = 1; break;
        case kHandleTopLeft: mx = 2; my = 2; break;
        case kHandleBottomLeft: mx = 2; break;
        case kHandleTopRight: my = 2; break;
        case kHandleBottomRight: break;
        default: return image;
        }
    }
    return CktFloatRect(image.x - mx * dw / 2.0f, image.y - my * dh / 2.0f, image.width + dw, image.height + dh);
}

void CktMapViewImageEditor::RecomputeRects()
{
    CktTopic* topic = GetTopic();
    CktFloatRect image;
    if (topic != nullptr && m_pController != nullptr && m_pController->GetTopicManager() != nullptr) {
        const CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
        const CktFloatPoint origin = m_pController->GetTopicManager()->GetTextOrigin(topic);
        const CktFloatSize size = record->GetImageSize();
        // The stored position marks the picture's lower edge, so its height is subtracted to get
        // the top: a lower edge at 80 and a height of 30 give a y of 50.
        image = CktFloatRect(origin.x + record->m_imagePosition.x, origin.y + record->m_imagePosition.y - size.height, size.width, size.height);
    }
    if (!image.IsEqual(m_imageRect))
        m_imageRect = image;
    // Needs m_imageRect brought up to date above, because the feedback grows from it.
    const CktFloatRect feedback = m_resizing ? MoveByHandle(m_imageRect, m_newSize, m_handle, m_centred) : m_imageRect;
    // The previous rectangle changes only when the feedback really moves, so repeated getter calls
    // do not overwrite it with the current one.
    if (!feedback.IsEqual(m_feedbackRect)) {
        m_previousFeedbackRect = m_feedbackRect;
        m_feedbackRect = feedback;
    }
}

CktFloatRect CktMapViewImageEditor::GetImageRect()
{
    RecomputeRects();
    return m_imageRect;
}

CktFloatRect CktMapViewImageEditor::GetFeedbackRect()
{
    RecomputeRects();
    return m_feedbackRect;
}

CktFloatRect CktMapViewImageEditor::CalculateRect()
{
    RecomputeRects();
    CktFloatRect result = m_feedbackRect;
    // A shrinking preview no longer covers the picture, so the area takes in both, and the topic's
    // bounds as well.
    result.Union(m_imageRect);
    if (CktTopic* topic = GetTopic(); topic != nullptr && m_pController != nullptr)
        result.Union(m_pController->GetObjectBounds(topic));
    return result;
}

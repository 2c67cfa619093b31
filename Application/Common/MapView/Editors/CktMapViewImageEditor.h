// The image editor of a map view: the frame and eight handles round a topic's picture, and the
// resize by one of them, previewed as a feedback rectangle and committed as one command. The
// topic is kept by id and looked up in the document, so a deleted topic ends the edit.
#pragma once

#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"
#include "CktMapViewInteractionManager.h"

#include <cstdint>

class CktDocument;
class CktTopic;

class CktMapViewImageEditor : public CktMapViewInteractionManager {
    DECLARE_RUNTIME_CLASS(CktMapViewImageEditor)
public:
    // The picture itself (always resized about its centre), its four edges and four corners.
    enum : int32_t {
        kHandleImage = 7,
        kHandleLeft = 8,
        kHandleTop = 9,
        kHandleRight = 10,
        kHandleBottom = 11,
        kHandleTopLeft = 12,
        kHandleBottomLeft = 13,
        kHandleTopRight = 14,
        kHandleBottomRight = 15,
    };

    CktMapViewImageEditor(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewImageEditor() override;

    bool IsActive() const { return m_active; }
    bool IsResizing() const { return m_resizing; }
    // The edited topic alone, as the drawing and the hit test read it; null forgets it.
    void SetTopic(CktTopic* topic);
    // Starts editing the topic's picture: the topic is scrolled into view.
    void BeginEdit(CktTopic* topic);
    void BeginResize(int32_t handle);
    // The candidate size, computed by the caller from the pointer; centred keeps the centre.
    void SetResizeSize(const CktFloatSize& size, bool centred);
    // Runs the picture-size command with the candidate size.
    void EndResize();
    void EndEdit();
    // Ends the edit and removes the picture.
    void RemoveImage();
    // The edited topic, or null when none is edited or it no longer exists.
    CktTopic* GetTopic() const;
    int32_t GetHandle() const { return m_handle; }
    CktFloatSize GetNewSize() const { return m_newSize; }
    // The picture as laid out; the picture at the candidate size. Both computed again.
    CktFloatRect GetImageRect();
    CktFloatRect GetFeedbackRect();
    CktFloatRect GetPreviousFeedbackRect() const { return m_previousFeedbackRect; }
    CktFloatRect CalculateRect() override;

    // The feedback rectangle of a picture resized by the handle to the new size.
    static CktFloatRect MoveByHandle(const CktFloatRect& image, const CktFloatSize& newSize, int32_t handle, bool centred);

private:
    void RecomputeRects();

    CktDocument* m_pDocument;
    bool m_hasTopic = false;
    CktId m_topicId;
    CktFloatSize m_newSize;
    CktFloatRect m_imageRect;
    CktFloatRect m_feedbackRect;
    CktFloatRect m_previousFeedbackRect;
    bool m_active = false;
    bool m_resizing = false;
    bool m_centred = false;
    int32_t m_handle = 0;
};

// The topic size editor of a map view: the width handles at the left and right edge of a topic's
// text, and the drag of one of them, which previews the text wrapped at the new width and on
// release sets the topic's preferred width through one command. The topic is kept by id and
// looked up in the document, so a deleted topic ends the edit.
#pragma once

#include "CObject.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktId.h"

#include <cstdint>
#include <memory>

class CktDocument;
class CktMapViewController;
class CktMapViewRichTextManager;
class CktMapViewTopicSizeEditorHost;
class CktTopic;

class CktMapViewTopicSizeEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTopicSizeEditor)
public:
    // The handles that move the topic's left and right edge.
    enum : uint32_t { kHandleLeft = 22, kHandleRight = 23 };

    CktMapViewTopicSizeEditor(CktMapViewController* controller, CktMapViewTopicSizeEditorHost* host);
    ~CktMapViewTopicSizeEditor() override;

    // Shows the topic's handle; a null topic ends the edit.
    void ShowHandles(CktTopic* topic, uint32_t handle);
    void HideHandles();
    // The width drag: the text width follows the pointer's x; on commit the topic keeps it.
    void BeginResize(CktTopic* topic, uint32_t handle, const CktFloatPoint& point);
    void TrackResize(const CktFloatPoint& point);
    void EndResize(bool commit);
    // Ends whatever runs without a command.
    void End();
    // The drag flag alone, for the shown handle, as the drawing reads it.
    void BeginDrag() { m_dragging = m_active; }
    void EndDrag() { m_dragging = false; }

    bool IsDragging() const { return m_dragging; }
    // Whether handles are shown; handles of a topic that no longer exists are hidden first.
    bool IsActive();
    // The topic, or null when none is edited or it no longer exists.
    CktTopic* GetTopic() const;
    uint32_t GetHandle() const { return m_handle; }
    float GetWidth() const { return m_textWidth; }
    // The area the feedback covers, computed again (the text preview with it); the one before.
    CktFloatRect GetBounds();
    CktFloatRect GetPreviousBounds() const { return m_previousBounds; }

    // Map units.
    float m_textWidth = 0.0f;
    CktFloatRect m_previewTextRect;

private:
    void ComputeWidth();
    void ClearBounds();

    CktMapViewController* m_pController;
    CktMapViewTopicSizeEditorHost* m_pHost;
    CktDocument* m_pDocument;
    std::unique_ptr<CktMapViewRichTextManager> m_pMeasurer;
    CktFloatPoint m_currentPoint;
    CktFloatPoint m_startPoint;
    CktFloatRect m_bounds;
    CktFloatRect m_previousBounds;
    bool m_active = false;
    bool m_dragging = false;
    bool m_guard = false;
    uint32_t m_handle = 0;
    bool m_hasTopic = false;
    CktId m_topicId;
};

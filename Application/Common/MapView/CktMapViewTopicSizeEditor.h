// The topic size editor of a map view, as the drawing reads it: the topic whose text width is
// changed (kept by id), whether its edge handle is being dragged, which handle, the text width
// the topic will get and where its text will lie at that width.
#pragma once

#include "CObject.h"
#include "CktFloatRect.h"
#include "CktId.h"

#include <cstdint>

class CktDocument;
class CktTopic;

class CktMapViewTopicSizeEditor : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewTopicSizeEditor)
public:
    // The handles that move the topic's left and right edge.
    enum : uint32_t { kHandleLeft = 22, kHandleRight = 23 };

    explicit CktMapViewTopicSizeEditor(CktDocument* document);
    ~CktMapViewTopicSizeEditor() override;

    // Shows the topic's handles; a null topic ends the edit.
    void ShowHandles(CktTopic* topic, uint32_t handle);
    // A width drag of the shown handle starts and ends.
    void BeginDrag();
    void EndDrag();
    void End();

    bool IsDragging() const { return m_dragging; }
    // Whether an edit runs; an edit whose topic no longer exists is ended first.
    bool IsActive();
    // The topic, or null when none is edited or it no longer exists.
    CktTopic* GetTopic() const;
    uint32_t GetHandle() const { return m_handle; }

    // Map units.
    float m_textWidth = 0.0f;
    CktFloatRect m_previewTextRect;

private:
    CktDocument* m_pDocument;
    bool m_active = false;
    bool m_dragging = false;
    uint32_t m_handle = 0;
    CktId m_topicId;
};

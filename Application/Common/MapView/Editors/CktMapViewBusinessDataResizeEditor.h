// Resizes the business data shown on a topic by one of its handles, previewed as a feedback
// rectangle. The topic is kept by id and looked up in the document.
#pragma once

#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktId.h"
#include "CktMapViewInteractionManager.h"

#include <cstdint>

class CktDocument;
class CktTopic;

class CktMapViewBusinessDataResizeEditor : public CktMapViewInteractionManager {
    DECLARE_RUNTIME_CLASS(CktMapViewBusinessDataResizeEditor)
public:
    // The data itself, resized about its centre.
    static constexpr int32_t kHandleCentre = 18;

    CktMapViewBusinessDataResizeEditor(CktMapViewController* controller, CktMapViewInteractionManagerHost* host);
    ~CktMapViewBusinessDataResizeEditor() override;

    bool IsActive() const { return m_active; }
    bool IsResizing() const { return m_resizing; }
    void BeginEdit(CktTopic* topic, int32_t handle);
    void SetResizing(bool resizing) { m_resizing = resizing; }
    void SetNewSize(const CktFloatSize& size);
    void EndEdit();
    CktTopic* GetTopic() const;
    CktFloatRect GetBusinessDataRect();
    CktFloatRect GetFeedbackRect();
    CktFloatRect CalculateRect() override;

private:
    void RecomputeRects();

    CktDocument* m_pDocument;
    bool m_hasTopic = false;
    CktId m_topicId;
    CktFloatSize m_newSize;
    CktFloatRect m_businessDataRect;
    CktFloatRect m_feedbackRect;
    CktFloatRect m_previousFeedbackRect;
    bool m_active = false;
    bool m_resizing = false;
    bool m_centred = true;
    int32_t m_handle = 0;
};

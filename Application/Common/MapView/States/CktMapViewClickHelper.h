// Acts at once on a click on a small element drawn on a topic: a task priority or completion
// icon steps to its next value and an icon to the next icon of its legend group (Shift:
// backwards); the business-data indicator shows or hides the topic's data. It follows the view's element events
// (entered, left, pressed, released) and keeps the object under the pointer by id.
#pragma once

#include "CObject.h"
#include "CktId.h"

#include <cstdint>

class CktDataModelObject;
class CktDataModelProperty;
class CktEvent;
class CktMapViewStateHost;

class CktMapViewClickHelper : public CObject {
    DECLARE_RUNTIME_CLASS(CktMapViewClickHelper)
public:
    explicit CktMapViewClickHelper(CktMapViewStateHost* controller);
    ~CktMapViewClickHelper() override;
    CktMapViewClickHelper(const CktMapViewClickHelper&) = delete;
    CktMapViewClickHelper& operator=(const CktMapViewClickHelper&) = delete;

    // The object under the pointer, or null when none is or it no longer exists.
    CktDataModelObject* GetElementObject() const;
    int32_t GetHitKind() const { return m_hitKind; }

private:
    static void OnEvent(CktEvent* event, void* context);
    bool IsActiveView() const;
    void OnElementEntered(CktEvent* event);
    void OnElementLeft();
    void OnElementClicked();

    bool m_hasElement = false;
    CktId m_elementId;
    CktDataModelProperty* m_pElementProperty = nullptr;
    int32_t m_hitKind = 0;
    int32_t m_index = 0;
    CktMapViewStateHost* m_pController;
};

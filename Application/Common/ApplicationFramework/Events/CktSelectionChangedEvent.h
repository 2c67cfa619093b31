// Event 42: the selection of a view changed. The object is the selection property (null for
// the first refresh of a new view); the event owns its two collections.
#pragma once

#include "CktEvent.h"

class CktDataModelObjectCollection;
class CktSelectionProperty;

class CktSelectionChangedEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktSelectionChangedEvent)
public:
    CktSelectionChangedEvent(CktSelectionProperty* selection, uint32_t viewIndex);
    ~CktSelectionChangedEvent() override;
    CktSelectionChangedEvent(const CktSelectionChangedEvent&) = delete;
    CktSelectionChangedEvent& operator=(const CktSelectionChangedEvent&) = delete;

    CktDataModelObjectCollection* GetSelectedObjects() const { return m_pSelected; }
    CktDataModelObjectCollection* GetUnselectedObjects() const { return m_pUnselected; }
    uint32_t GetViewIndex() const { return m_viewIndex; }

private:
    CktDataModelObjectCollection* m_pSelected;
    CktDataModelObjectCollection* m_pUnselected;
    uint32_t m_viewIndex;
};

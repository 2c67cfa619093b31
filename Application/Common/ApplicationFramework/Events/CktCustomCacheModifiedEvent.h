// Event 61: a view cache changed; the topic view cache says whether its text changed.
#pragma once

#include "CktEvent.h"

class CktCustomCacheModifiedEvent : public CktEvent {
    DECLARE_RUNTIME_CLASS(CktCustomCacheModifiedEvent)
public:
    explicit CktCustomCacheModifiedEvent(CObject* cache);
    ~CktCustomCacheModifiedEvent() override;

    bool IsTextChanged() const { return m_textChanged; }
    void SetTextChanged(bool changed) { m_textChanged = changed; }

private:
    bool m_textChanged = false;
};

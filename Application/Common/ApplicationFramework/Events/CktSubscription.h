// One subscriber of a publisher: its context, its callback and its filter (owned, may be null).
#pragma once

#include "CObject.h"

class CktEvent;
class CktEventFilter;

typedef void (*CktEventCallback)(CktEvent* event, void* context);

class CktSubscription : public CObject {
    DECLARE_RUNTIME_CLASS(CktSubscription)
public:
    CktSubscription(void* context, CktEventCallback callback, CktEventFilter* filter);
    ~CktSubscription() override;
    CktSubscription(const CktSubscription&) = delete;
    CktSubscription& operator=(const CktSubscription&) = delete;

    void* GetContext() const { return m_pContext; }
    CktEventCallback GetCallback() const { return m_callback; }
    CktEventFilter* GetFilter() const { return m_pFilter; }

private:
    void* m_pContext;
    CktEventCallback m_callback;
    CktEventFilter* m_pFilter;
};

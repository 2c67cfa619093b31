/*
 * Ties a context and callback to a filter that is deleted with the subscription, so two
 * subscriptions must not share one filter.
 */
#include "CktSubscription.h"

#include "CktEventFilter.h"

IMPLEMENT_RUNTIME_CLASS(CktSubscription, CObject)

CktSubscription::CktSubscription(void* context, CktEventCallback callback, CktEventFilter* filter)
    : m_pContext(context), m_callback(callback), m_pFilter(filter)
{
}

CktSubscription::~CktSubscription()
{
    delete m_pFilter;
}

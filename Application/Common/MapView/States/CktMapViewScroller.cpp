/*
 * Decides when a drag may scroll the view and keeps the host's timer running only while steps
 * succeed. TrackMouse is the entry for pointer moves and OnScrollTimer for ticks; both go through
 * Step, sharing the last scroll time and scroll state. Reset starts a new gesture.
 */
#include "CktMapViewScroller.h"

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktHostView.h"
#include "CktMapViewStateHost.h"
#include "CktMapViewScrollerHost.h"
#include "CktMapViewStateIds.h"

#include <chrono>

IMPLEMENT_RUNTIME_CLASS(CktMapViewScroller, CObject)

CktMapViewScroller::CktMapViewScroller(CktMapViewScrollerHost* host) : m_pHost(host)
{
}

CktMapViewScroller::~CktMapViewScroller() = default;

uint32_t CktMapViewScroller::Now()
{
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits, which wrap after about 49.7 days; only differences between two values
    // are meaningful.
    return static_cast<uint32_t>(micro.count() / 1000);
}

void CktMapViewScroller::Reset()
{
    m_lastScrollTime = Now();
    // Nothing else disarms, so without this a new gesture would inherit the previous one's arming.
    m_armed = false;
    m_scrollState = 0;
}

bool CktMapViewScroller::Step(uint32_t interval, bool towardsPoint)
{
    CktMapViewStateHost* controller = m_pHost->GetScrollController();
    // Unsigned difference: right across the wrap of the millisecond count too.
    if (controller == nullptr || Now() - m_lastScrollTime < interval)
        return false;
    const bool scrolled = towardsPoint ? controller->ScrollTowardsPoint(controller->GetLastMousePoint(), &m_scrollState)
                                       : controller->AutoScroll(&m_scrollState, interval);
    if (scrolled)
        m_lastScrollTime = Now();
    return scrolled;
}

void CktMapViewScroller::TrackMouse()
{
    m_pHost->StopScrollTimer();
    CktMapViewStateHost* controller = m_pHost->GetScrollController();
    if (controller == nullptr)
        return;
    const CktFloatPoint point = controller->GetLastMousePoint();
    const CktFloatRect visible = controller->GetHostView() != nullptr ? controller->GetHostView()->GetVisibleRect() : CktFloatRect();
    // Interval 0 skips the wait. Arming comes after this test, so the move that first brings the
    // pointer inside never scrolls.
    if (m_armed && Step(0, true))
        m_pHost->StartScrollTimer(m_pHost->GetScrollInterval());
    if (visible.ContainsPoint(point))
        m_armed = true;
}

void CktMapViewScroller::OnScrollTimer()
{
    m_pHost->StopScrollTimer();
    // A tick that does not scroll leaves the timer stopped until TrackMouse starts it again.
    if (Step(m_pHost->GetScrollInterval(), false))
        m_pHost->StartScrollTimer(m_pHost->GetScrollInterval());
}

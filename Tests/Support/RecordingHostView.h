// A host view for headless map-view tests: zoom 1, a fixed visible rectangle, and a record of
// what the controller asked of it (invalidations, timers by id, cursors, context menus, scrolls,
// map drags). Timers do not run by themselves: a test fires them with FireTimer. The keyboard
// and mouse state that the controller reads are plain fields that the test sets.
#pragma once

#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktFloatSize.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ThoughtLoomTest {

// The commands that a document's processor starts, by run-time class, in order (nested commands
// included), while the log is alive.
class CktCommandLog {
public:
    explicit CktCommandLog(CktEventPublisher* publisher) : m_pPublisher(publisher)
    {
        m_pPublisher->Subscribe(this, &CktCommandLog::OnEvent, kEventCommandStarting);
    }
    ~CktCommandLog() { m_pPublisher->Unsubscribe(this, &CktCommandLog::OnEvent); }
    CktCommandLog(const CktCommandLog&) = delete;
    CktCommandLog& operator=(const CktCommandLog&) = delete;

    size_t Count(const CRuntimeClass* commandClass) const
    {
        size_t count = 0;
        for (const CRuntimeClass* started : m_started)
            count += started == commandClass ? 1 : 0;
        return count;
    }

    std::vector<const CRuntimeClass*> m_started;

private:
    static void OnEvent(CktEvent* event, void* context)
    {
        CObject* command = event->GetObject();
        static_cast<CktCommandLog*>(context)->m_started.push_back(command != nullptr ? command->GetRuntimeClass() : nullptr);
    }

    CktEventPublisher* m_pPublisher;
};

class CktRecordingHostView : public CktHostView {
public:
    static constexpr uint32_t kCommand = 1u << 20;
    static constexpr uint32_t kOption = 1u << 19;
    static constexpr uint32_t kShift = 1u << 17;

    // One invalidation: the rectangles given, or the whole view.
    struct Invalidation {
        bool whole = false;
        bool erase = false;
        std::vector<CktFloatRect> rects;
    };
    struct MapDragStep {
        std::string what;  // "begin", "to" or "end"
        CktFloatPoint point;
    };

    CktFloatSize ConvertSizeFromWindow(const CktFloatSize& size) override { return size; }
    CktFloatSize ConvertSizeToWindow(const CktFloatSize& size) override { return size; }
    void ScrollRectToVisible(const CktFloatRect& rect) override { m_scrolls.push_back(rect); }
    void InvalidateRect(const CktFloatRect& rect) override { m_invalidations.push_back({false, false, {rect}}); }
    void InvalidateAll() override { m_invalidations.push_back({true, false, {}}); }
    void Invalidate(const std::vector<CktFloatRect>* rects, bool erase) override
    {
        if (rects == nullptr)
            m_invalidations.push_back({true, erase, {}});
        else
            m_invalidations.push_back({false, erase, *rects});
    }
    CktTooltipManager* GetTooltipManager() override { return nullptr; }
    bool IsFocusView() override { return true; }
    CktFloatRect GetVisibleRect() override { return m_visible; }
    void CenterOnPoint(const CktFloatPoint& point, int32_t) override { m_centres.push_back(point); }

    void SetTimer(uint32_t id, uint32_t interval) override
    {
        m_timers[id] = interval;
        m_timerLog.push_back("set " + std::to_string(id) + " " + std::to_string(interval));
    }
    void KillTimer(uint32_t id) override
    {
        m_timers.erase(id);
        m_timerLog.push_back("kill " + std::to_string(id));
    }
    int32_t SetCursor(int32_t cursorId) override
    {
        const int32_t previous = m_cursor;
        if (cursorId != -1) {
            m_cursor = cursorId;
            m_cursors.push_back(cursorId);
        }
        return previous;
    }
    void ShowContextMenu(int32_t menuId, const CktFloatPoint& point) override { m_menus.emplace_back(menuId, point); }
    void BeginMapDrag(const CktFloatPoint& point) override { m_mapDrags.push_back({"begin", point}); }
    void DragMapTo(const CktFloatPoint& point) override { m_mapDrags.push_back({"to", point}); }
    void EndMapDrag(const CktFloatPoint& point) override { m_mapDrags.push_back({"end", point}); }
    uint32_t GetModifierFlags() override { return m_modifiers; }
    bool IsLeftButtonDown() override { return m_leftButtonDown; }

    bool HasTimer(uint32_t id) const { return m_timers.count(id) != 0; }
    // Fires a pending timer the way the platform view does: the entry goes, then the handler
    // (usually the controller's OnTimer) runs. False when no timer of that id is pending.
    bool FireTimer(uint32_t id, const std::function<void(uint32_t)>& onTimer)
    {
        if (m_timers.erase(id) == 0)
            return false;
        onTimer(id);
        return true;
    }
    // Forgets what was recorded; the state (timers, cursor, keys) stays.
    void ClearRecords()
    {
        m_invalidations.clear();
        m_timerLog.clear();
        m_cursors.clear();
        m_menus.clear();
        m_scrolls.clear();
        m_mapDrags.clear();
        m_centres.clear();
    }

    CktFloatRect m_visible{-200.0f, -150.0f, 400.0f, 300.0f};
    uint32_t m_modifiers = 0;
    bool m_leftButtonDown = false;
    int32_t m_cursor = -1;
    std::map<uint32_t, uint32_t> m_timers;  // pending timers: id and interval
    std::vector<std::string> m_timerLog;    // "set <id> <interval>", "kill <id>"
    std::vector<Invalidation> m_invalidations;
    std::vector<int32_t> m_cursors;
    std::vector<std::pair<int32_t, CktFloatPoint>> m_menus;
    std::vector<CktFloatRect> m_scrolls;
    std::vector<MapDragStep> m_mapDrags;
    std::vector<CktFloatPoint> m_centres;
};

}  // namespace ThoughtLoomTest

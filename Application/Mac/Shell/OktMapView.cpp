#include "OktMapView.h"

#include "CktApplication.h"
#include "CCmdUI.h"
#include "CktApplicationOptions.h"
#include "CktCommand.h"
#include "CktCursorRecord.h"
#include "CktDataSource.h"
#include "CktDeferredDrawing.h"
#include "CktDesktopPasteboard.h"
#include "CktDocument.h"
#include "CktInlineEditor.h"
#include "CktLevelOfDetailCommand.h"
#include "CktMacMapView.h"
#include "CktMacTooltipManager.h"
#include "CktMacMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewCommandBinder.h"
#include "CktMapViewStateIds.h"
#include "CktQuartzGraphicsContext.h"
#include "CktTopic.h"
#include "CktValidationMemo.h"
#include "CktZoomCommand.h"
#include "OktFieldEditor.h"
#include "OktMapViewActions.h"
#include "OktMapViewContextMenus.h"

#include <AppKit/TlCanvas.h>
#include <AppKit/TlDragData.h>
#include <AppKit/TlKeyMap.h>
#include <AppKit/TlMainLoopHold.h>
#include <AppKit/TlMenu.h>
#include <AppKit/TlTextField.h>
#include <AppKit/TlTimer.h>
#include <AppKit/TlWindow.h>
#include <CoreFoundation/CFString.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>
#include <cairo.h>
#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace OktMapViewDetail {

// The wheel moves a position s in 0-2 that maps to the zoom 0.1 + 0.9 * s^k: s = 1 is 100 %,
// s = 2 is 400 %.
const float kZoomExponent = static_cast<float>(std::log(4.3333335) / std::log(2.0));

// A frame of the canvas leaves slow pieces for later: their areas go back from the frame's device
// space to the map, where the view asks for them again while it lives.
class LaterRedraw : public CktDeferredDrawing {
public:
    LaterRedraw(OktMapView* view, std::weak_ptr<int> alive, const CGAffineTransform& mapToDevice)
        : m_view(view), m_alive(std::move(alive)), m_deviceToMap(CGAffineTransformInvert(mapToDevice))
    {
    }
    std::function<void()> RedrawLater(const CktFloatRect& deviceArea) override
    {
        const CGRect area = CGRectApplyAffineTransform(CGRectMake(deviceArea.x, deviceArea.y, deviceArea.width, deviceArea.height),
                                                       m_deviceToMap);
        CktFloatRect rect(area.origin.x, area.origin.y, area.size.width, area.size.height);
        // One device pixel more all round, for the edge pixels the area's rounding touches.
        const float pixel = std::hypot(m_deviceToMap.a, m_deviceToMap.b);
        rect.Inflate(pixel, pixel);
        return [view = m_view, alive = m_alive, rect] {
            if (!alive.expired())
                view->SetNeedsDisplayInRect(rect);
        };
    }

private:
    OktMapView* m_view;
    std::weak_ptr<int> m_alive;
    CGAffineTransform m_deviceToMap;
};

// A view that work left for later reaches while it lives.
struct KeptView {
    OktMapView* view;
    std::weak_ptr<int> alive;
};

}  // namespace OktMapViewDetail

OktMapView::OktMapView(Owner owner) : m_owner(std::move(owner))
{
    m_bridge = std::make_unique<CktMacMapView>(this);
    m_canvas = std::make_unique<TlCanvas>(this);
    m_fieldEditor = std::make_unique<OktFieldEditor>(this);
    // Typing in the field shows the document as edited; it never marks it clean again.
    m_fieldEditor->SetTextEdited([this] {
        if (m_owner.textEdited)
            m_owner.textEdited();
    });
    OktMapViewActions::Host host;
    host.mapBinder = [this] { return GetBinder(); };
    host.documentBinder = [this]() -> CktDocumentCommandBinder* {
        CktDocument* document = GetInternalDocument();
        return GetBinder() != nullptr && document != nullptr ? document->GetCommandBinder() : nullptr;
    };
    host.isKeyWindow = [this] {
        TlWindow* window = m_owner.window ? m_owner.window() : nullptr;
        return window != nullptr && window->IsKeyWindow();
    };
    // While a topic's text is edited in place, undo and redo step through the field's typing.
    host.canUndoInline = [](bool redo, CString& title) {
        title.LoadString(redo ? CFSTR("IDS_REDO_TYPING") : CFSTR("IDS_UNDO_TYPING"));
        TlTextField* field = TlTextField::GetFocused();
        return field != nullptr && (redo ? field->CanRedo() : field->CanUndo());
    };
    host.undoInline = [](bool redo) {
        TlTextField* field = TlTextField::GetFocused();
        if (field != nullptr && redo)
            field->Redo();
        else if (field != nullptr)
            field->Undo();
    };
    m_actions = std::make_unique<OktMapViewActions>(host);
    OktMapViewContextMenus::Host menus;
    menus.document = [this] { return GetInternalDocument(); };
    menus.actions = m_actions.get();
    menus.notesShowing = [this] { return m_owner.notesShowing && m_owner.notesShowing(); };
    m_contextMenus = std::make_unique<OktMapViewContextMenus>(menus);
    m_lastContextMenu = std::make_unique<TlMenu>();
}

OktMapView::~OktMapView()
{
    if (CktDataSource::GetDragView() == this)
        CktDataSource::SetDragView(nullptr);
    m_canvas->DetachDelegate();
    StopAutoscroll();
    for (const auto& [id, handle] : m_timers)
        TlTimer::Cancel(handle);
    m_timers.clear();
    UninitializeView();
    m_bridge.reset();
}

CktMacMapViewController* OktMapView::GetController() const
{
    return m_bridge->GetController();
}

CktMapViewCommandBinder* OktMapView::GetBinder() const
{
    // The controller owns the binder from its initialisation to its detaching.
    CktMacMapViewController* controller = GetController();
    return controller != nullptr ? static_cast<CktMapViewCommandBinder*>(controller->GetCommandBinder()) : nullptr;
}

CktDocument* OktMapView::GetInternalDocument() const
{
    return m_owner.document ? m_owner.document() : nullptr;
}

void OktMapView::InitializeView()
{
    m_bridge->CreateController();
    m_bounds = m_bridge->GetViewBounds();
    m_zoom = m_bridge->GetZoomFactor();
    const float scale = PointsPerUnit();
    m_canvas->SetContentSize(m_bounds.width * scale, m_bounds.height * scale);
    PostZoomFactorChanged();
    CenterOn({m_bounds.GetMidX(), m_bounds.GetMidY()});
}

void OktMapView::UninitializeView()
{
    StopAutoscroll();
    if (m_bridge != nullptr)
        m_bridge->DestroyController();
}

float OktMapView::PointsPerUnit() const
{
    return CktMacMapView::kPointsPerMillimetre * m_zoom;
}

CktFloatPoint OktMapView::MapPointFromCanvas(double x, double y) const
{
    const double scale = PointsPerUnit();
    return {static_cast<float>(m_bounds.x + x / scale), static_cast<float>(m_bounds.y + y / scale)};
}

TlRect OktMapView::CanvasRectFromMap(const CktFloatRect& rect) const
{
    const double scale = PointsPerUnit();
    return {(rect.x - m_bounds.x) * scale, (rect.y - m_bounds.y) * scale, rect.width * scale, rect.height * scale};
}

CktFloatRect OktMapView::MapRectFromCanvas(const TlRect& rect) const
{
    const CktFloatPoint origin = MapPointFromCanvas(rect.x, rect.y);
    const double scale = PointsPerUnit();
    return CktFloatRect(origin.x, origin.y, static_cast<float>(rect.width / scale), static_cast<float>(rect.height / scale));
}

CktFloatRect OktMapView::GetVisibleRect() const
{
    return MapRectFromCanvas(m_canvas->GetVisibleRect());
}

CktFloatSize OktMapView::GetViewportSize() const
{
    // The window's part for the map, whether or not the zoom makes scroll bars take some of it.
    return {static_cast<float>(m_canvas->GetFrameWidth()), static_cast<float>(m_canvas->GetFrameHeight())};
}

void OktMapView::CenterOn(const CktFloatPoint& point)
{
    const TlRect visible = m_canvas->GetVisibleRect();
    const double scale = PointsPerUnit();
    m_canvas->ScrollToPoint((point.x - m_bounds.x) * scale - visible.width / 2.0,
                            (point.y - m_bounds.y) * scale - visible.height / 2.0);
}

void OktMapView::ScrollRectToVisible(const CktFloatRect& rect)
{
    m_canvas->ScrollRectToVisible(CanvasRectFromMap(rect));
}

void OktMapView::SetNeedsDisplay()
{
    m_canvas->QueueDraw();
}

void OktMapView::SetNeedsDisplayInRect(const CktFloatRect& rect)
{
    m_canvas->QueueDrawRect(CanvasRectFromMap(rect));
}

void OktMapView::SetNeedsDisplayInRects(const std::vector<CktFloatRect>& rects)
{
    std::vector<TlRect> canvasRects;
    canvasRects.reserve(rects.size());
    for (const CktFloatRect& rect : rects)
        canvasRects.push_back(CanvasRectFromMap(rect));
    m_canvas->QueueDrawRects(canvasRects);
}

void OktMapView::ActionsMayHaveChanged()
{
    if (m_owner.scheduleValidation)
        m_owner.scheduleValidation();
}

void OktMapView::ShowNotes()
{
    if (m_owner.showNotes)
        m_owner.showNotes();
}

void OktMapView::SetDocumentCursor(CktCursorRecord* record)
{
    m_canvas->SetCursor(record != nullptr ? record->GetCursorObject() : TlCursor());
}

CktCursorRecord* OktMapView::GetShownCursor() const
{
    return CktCursorRecord::GetCurrentCursor(m_canvas->GetCursor());
}

void OktMapView::SetTimerWithId(uint32_t id, uint32_t milliseconds)
{
    // A timer already under the id is forgotten here and still fires: it reaches the controller
    // and leaves the id's entry to the new timer.
    auto holder = std::make_shared<uint32_t>(0);
    // Forgotten, it is not cancelled with the view: it holds the view weakly.
    const uint32_t handle = TlTimer::Schedule(milliseconds, [this, id, holder, alive = std::weak_ptr<int>(m_alive)] {
        if (!alive.expired())
            TimerFired(id, *holder);
    });
    *holder = handle;
    m_timers[id] = handle;
}

void OktMapView::KillTimerWithId(uint32_t id)
{
    auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    TlTimer::Cancel(found->second);
    m_timers.erase(found);
}

void OktMapView::TimerFired(uint32_t id, uint32_t handle)
{
    auto found = m_timers.find(id);
    const bool current = found != m_timers.end() && found->second == handle;
    // A busy program can reach the press-and-hold timer before the moves of a drag it has not
    // read yet: with the button held and the pointer gone on, the moves come first (they end the
    // timer), so that a press followed at once by a move is never taken for a press held still.
    if (current && id == CktMapViewTimers::kPressAndHold && PointerMovedUnread() && m_timerDeferrals < 10) {
        ++m_timerDeferrals;
        SetTimerWithId(id, 16);
        return;
    }
    // The entry is the one of this timer only when it was not replaced since: a replaced timer
    // leaves the new one killable under the id.
    if (current)
        m_timers.erase(found);
    if (CktMacMapViewController* controller = GetController())
        controller->OnTimer(id);
}

void OktMapView::SetDragPointer(double x, double y)
{
    const TlRect visible = m_canvas->GetVisibleRect();
    m_dragPointer[0] = x - visible.x;
    m_dragPointer[1] = y - visible.y;
    m_hasDragPointer = true;
}

void OktMapView::StartAutoscrollIfDue()
{
    if (m_autoscrollTimer != 0 || !m_reallyStartTimer)
        return;
    m_reallyStartTimer = false;
    m_autoscrollTimer = TlTimer::Schedule(kAutoscrollMilliseconds, [this] { DoTimedAutoscroll(); });
}

void OktMapView::StopAutoscroll()
{
    if (m_autoscrollTimer != 0)
        TlTimer::Cancel(m_autoscrollTimer);
    m_autoscrollTimer = 0;
}

bool OktMapView::Autoscroll(double x, double y, double margin)
{
    const TlRect visible = m_canvas->GetVisibleRect();
    const auto beyond = [margin](double at, double start, double length) {
        const double low = start + std::min(margin, length / 2.0), high = start + length - std::min(margin, length / 2.0);
        return at < low ? at - low : at > high ? at - high : 0.0;
    };
    const double dx = beyond(x, visible.x, visible.width), dy = beyond(y, visible.y, visible.height);
    if (dx == 0.0 && dy == 0.0)
        return false;
    m_canvas->ScrollToPoint(visible.x + dx, visible.y + dy);
    const TlRect now = m_canvas->GetVisibleRect();
    return now.x != visible.x || now.y != visible.y;
}

void OktMapView::DoTimedAutoscroll()
{
    // Repeats until a release, the end of the drag or its leaving the view stops it; the next
    // turn is due before the controller runs, which may start a drag out of the view.
    m_autoscrollTimer = TlTimer::Schedule(kAutoscrollMilliseconds, [this] { DoTimedAutoscroll(); });
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr) {
        StopAutoscroll();
        return;
    }
    // The pointer now when the button is still held, else where the last drag movement was.
    const TlRect visible = m_canvas->GetVisibleRect();
    double x = 0.0, y = 0.0;
    bool held = false;
    uint32_t modifiers = 0;
    if (m_canvas->GetPointerNow(x, y, held, modifiers) && held) {
        SetDragPointer(x, y);
    } else if (m_hasDragPointer) {
        x = visible.x + m_dragPointer[0];
        y = visible.y + m_dragPointer[1];
        modifiers = m_eventModifiers;
    } else {
        StopAutoscroll();
        return;
    }
    // A drag over the view is shown only while the pointer is over its visible part: it scrolls
    // once the pointer comes near an edge.
    constexpr double kDropEdge = 20.0;
    const bool dropping = m_pDropData != nullptr;
    if (!dropping && (m_runningDrag || !m_leftButtonDown || m_waitingMouseEventType != 1)) {
        if (!m_runningDrag)
            StopAutoscroll();
        return;
    }
    const bool scrolled = Autoscroll(x, y, dropping ? kDropEdge : 0.0);
    // The pointer stays where it is in the window: the map under it has moved.
    const TlRect now = m_canvas->GetVisibleRect();
    x += now.x - visible.x;
    y += now.y - visible.y;
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    m_eventModifiers = modifiers;
    if (dropping) {
        if (scrolled)
            controller->OnDragOver(m_dropInfo.get(), m_dropSuggested, point.x, point.y);
        m_eventModifiers = 0;
        return;
    }
    m_lastPointer[0] = x;
    m_lastPointer[1] = y;
    controller->OnMouseMove(modifiers, point.x, point.y);
}

bool OktMapView::PointerMovedUnread() const
{
    double x = 0.0, y = 0.0;
    bool held = false;
    uint32_t modifiers = 0;
    return m_leftButtonDown && m_canvas->GetPointerNow(x, y, held, modifiers) && held &&
           (std::fabs(x - m_lastPointer[0]) >= 1.0 || std::fabs(y - m_lastPointer[1]) >= 1.0);
}

bool OktMapView::ApplyZoom()
{
    const CktFloatRect bounds = m_bridge->GetViewBounds();
    if (!(bounds.width > 0.0f) || !(bounds.height > 0.0f))
        return false;
    const TlRect visible = m_canvas->GetVisibleRect();
    const CktFloatPoint centre = MapPointFromCanvas(visible.x + visible.width / 2.0, visible.y + visible.height / 2.0);
    const float zoom = m_bridge->GetZoomFactor();
    const float scale = CktMacMapView::kPointsPerMillimetre * zoom;
    const double width = bounds.width * scale, height = bounds.height * scale;
    const bool sameOrigin = bounds.x == m_bounds.x && bounds.y == m_bounds.y;
    m_bounds = bounds;
    m_zoom = zoom;
    if (width == m_canvas->GetContentWidth() && height == m_canvas->GetContentHeight()) {
        if (!sameOrigin)
            m_canvas->QueueDraw();
        return false;
    }
    m_canvas->SetContentSize(width, height);
    m_canvas->QueueDraw();
    CenterOn(centre);
    if (m_fieldEditor != nullptr && m_fieldEditor->IsEditing())
        m_fieldEditor->FollowTopic();
    return true;
}

void OktMapView::SchedulePropertyModified()
{
    if (m_propertyModifiedPending)
        return;
    m_propertyModifiedPending = true;
    TlTimer::Schedule(0, [this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.expired())
            return;
        m_propertyModifiedPending = false;
        PropertyModified();
    });
}

void OktMapView::PropertyModified()
{
    if (m_fieldEditor == nullptr || !m_fieldEditor->IsEditing())
        return;
    // Lays the map out and takes its current origin before the topic's place is read.
    ApplyZoom();
    m_fieldEditor->FollowTopicPlace();
}

void OktMapView::PostZoomFactorChanged()
{
    if (m_owner.zoomChanged)
        m_owner.zoomChanged();
}

void OktMapView::BeginReducedUIFidelity()
{
    if (m_owner.reducedUIFidelity)
        m_owner.reducedUIFidelity(true);
}

void OktMapView::EndReducedUIFidelity()
{
    if (m_owner.reducedUIFidelity)
        m_owner.reducedUIFidelity(false);
}

void OktMapView::RefreshNow()
{
    CktMacMapViewController* controller = GetController();
    if (controller != nullptr && controller->IsInitialized())
        controller->Refresh();
}

void OktMapView::CommitInlineEditing()
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr || m_fieldEditor == nullptr || !m_fieldEditor->IsEditing())
        return;
    if (CktInlineEditor* editor = controller->GetInlineEditor())
        editor->SynchronizeText(true);
}

void OktMapView::ShowContextMenuWithId(int32_t id)
{
    TlMenu menu;
    if (!m_contextMenus->Prepare(id, menu))
        return;
    if (TlWindow* window = m_owner.window ? m_owner.window() : nullptr) {
        // The items made for this menu: text labels and spelling guesses.
        const auto& labels = m_contextMenus->GetTextLabels();
        for (size_t index = 0; index < labels.size(); ++index) {
            const std::string name = "textLabel-" + std::to_string(index);
            const CString label = labels[index].label;
            window->AddAction(name, true, [this, label] { m_actions->ChangeTextMarker(label); });
            window->SetActionChecked(name, labels[index].checked);
        }
        for (size_t index = 0; index < m_contextMenus->GetSpellingGuesses().size(); ++index)
            window->AddAction("spellingGuess-" + std::to_string(index), false,
                              [this, index] { m_contextMenus->DoSpellingGuessItem(static_cast<int32_t>(index)); });
    }
    // One walk of the map serves every item that asks for it.
    CktValidationMemo memo;
    if (m_owner.validateActions)
        m_owner.validateActions();
    // Titles that the update handlers give.
    menu.ForEach([this](TlMenuItem& item) {
        std::string name;
        int32_t tag = 0;
        if (OktMapViewActions::SplitActionName(item.action, name, tag)) {
            const OktMapViewActions::State state = m_actions->Validate(name, tag);
            if (state.hasText)
                item.label = state.text.GetUTF8();
        }
    });
    menu.ValidateForView(m_canvas->GetDrawingArea());
    menu.RemoveAdjacentSeparatorsAndEmptySubmenus();
    *m_lastContextMenu = menu;
    m_lastContextMenuId = id;
    // Nothing left that can run: no blank box.
    if (menu.items.empty())
        return;
    menu.PopUp(m_canvas->GetDrawingArea());
}

void OktMapView::ZoomToPercentage(float factor)
{
    CktDocument* document = GetInternalDocument();
    if (document == nullptr || std::isnan(factor))
        return;
    CktZoomCommand command(document);
    command.SetZoomFactor(std::clamp(factor, kMinimumZoom, kMaximumZoom));
    CktCommand::ProcessInDocument(&command);
}

float OktMapView::WheelZoom(float zoom, float deltaY)
{
    const float k = OktMapViewDetail::kZoomExponent;
    const float s = std::pow(std::max(0.0f, (zoom - 0.1f) / 0.9f), 1.0f / k);
    const float next = std::clamp(s + deltaY / 50.0f, 0.0f, 2.0f);
    return 0.1f + 0.9f * std::pow(next, k);
}

void OktMapView::DrawCanvas(cairo_t* cr, const std::vector<TlRect>& rects, int scale)
{
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    if (GetController() == nullptr)
        return;
    // The canvas may not follow the map yet when the first frame comes before any refresh.
    ApplyZoom();
    CGContextRef cg = CGContextCreateWithCairo(cr, static_cast<CGFloat>(scale));
    if (cg == nullptr)
        return;
    const float unit = PointsPerUnit() * static_cast<float>(scale);
    CGContextScaleCTM(cg, unit, unit);
    CGContextTranslateCTM(cg, -m_bounds.x, -m_bounds.y);
    CktApplicationOptions* options = CktApplication::GetOptions();
    CGContextSetShouldAntialias(cg, options == nullptr || options->GetFlag(kOptionFlagAntialiasDocumentWindowMapView));
    {
        OktMapViewDetail::LaterRedraw later(this, m_alive, CGContextGetCTM(cg));
        CktQuartzGraphicsContext context(cg, CktGraphicsContext::kDisplay);
        CGContextRelease(cg);
        context.m_deferredDrawing = &later;
        context.ClearUpdateRects();
        CktFloatRect all;
        for (const TlRect& rect : rects) {
            const CktFloatRect update = MapRectFromCanvas(rect);
            context.AddUpdateRect(update);
            if (all.IsEmpty())
                all = update;
            else
                all.Union(update);
        }
        context.SetClipBounds(CGRectMake(all.x, all.y, all.width, all.height));
        m_drawing = true;
        m_bridge->Draw(&context, true);
        m_drawing = false;
        ++m_framesDrawn;
    }
    if (m_framesDrawn == 1)
        KeepNavigationAnswersWhenIdle();
}

void OktMapView::KeepNavigationAnswers(CktMacMapViewController* controller)
{
    controller->GetLayoutManager()->KeepShownDetachedTopics();
    // The first key selects the central topic, whose level items ask its subtree's depths.
    CktDocument* document = controller->GetDocument();
    CktTopic* central = document != nullptr ? document->GetCentralTopic() : nullptr;
    if (central != nullptr)
        CktLevelOfDetailCommand(document, static_cast<int32_t>(controller->GetViewIndex()), central).GetShownLevel();
}

void OktMapView::KeepNavigationAnswersWhenIdle()
{
    // Below the drawing's priority: the frame goes first.
    g_idle_add_full(
        G_PRIORITY_LOW,
        +[](gpointer data) -> gboolean {
            auto* kept = static_cast<OktMapViewDetail::KeptView*>(data);
            if (kept->alive.expired())
                return G_SOURCE_REMOVE;
            // Not inside a synchronous read, which may have come half-way through a command or a
            // validation: once it is over.
            if (TlMainLoopHold::IsHolding()) {
                TlMainLoopHold::AfterRelease([view = kept->view, alive = kept->alive] {
                    if (!alive.expired())
                        view->KeepNavigationAnswersWhenIdle();
                });
                return G_SOURCE_REMOVE;
            }
            if (CktMacMapViewController* controller = kept->view->GetController())
                KeepNavigationAnswers(controller);
            return G_SOURCE_REMOVE;
        },
        new OktMapViewDetail::KeptView{this, m_alive}, +[](gpointer data) { delete static_cast<OktMapViewDetail::KeptView*>(data); });
}

CktFloatRect OktMapView::GetPrintingBounds() const
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return CktFloatRect();
    CktFloatRect bounds;
    controller->GetMapBounds(bounds);
    return CktFloatRect(bounds.x - 12.7f, bounds.y - 12.7f, bounds.width + 25.4f, bounds.height + 25.4f);
}

void OktMapView::DrawMapOnContext(CktGraphicsContext* context)
{
    if (GetController() != nullptr)
        m_bridge->Draw(context, true);
}

void OktMapView::ButtonPressed(int button, double x, double y, int clicks, uint32_t modifiers)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr || (button != 1 && button != 3))
        return;
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    m_eventModifiers = modifiers;
    if (button == 3) {
        m_waitingMouseEventType = 2;
        controller->OnRButtonDown(0, point.x, point.y);
        return;
    }
    m_leftButtonDown = true;
    m_waitingMouseEventType = 1;
    m_reallyStartTimer = true;
    m_lastPointer[0] = x;
    m_lastPointer[1] = y;
    m_timerDeferrals = 0;
    if (clicks == 2)
        controller->OnLButtonDblClk(0, point.x, point.y);
    else
        controller->OnLButtonDown(0, point.x, point.y);
}

void OktMapView::ButtonReleased(int button, double x, double y, uint32_t modifiers)
{
    const int waiting = m_waitingMouseEventType;
    if (button == 1) {
        m_leftButtonDown = false;
        StopAutoscroll();
        m_reallyStartTimer = false;
        m_hasDragPointer = false;
    } else if (button != 3) {
        return;
    }
    m_waitingMouseEventType = 0;
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return;
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    m_eventModifiers = modifiers;
    // A right release after a left press reaches nothing.
    if (button == 1 && waiting == 1)
        controller->OnLButtonUp(0, point.x, point.y);
    else if (waiting == 2)
        controller->OnRButtonUp(0, point.x, point.y);
    // A click may start an edit mode that changes no selection, such as the picture editor's.
    ActionsMayHaveChanged();
}

void OktMapView::PointerMoved(double x, double y, bool buttonDown, uint32_t modifiers)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return;
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    m_eventModifiers = modifiers;
    m_leftButtonDown = buttonDown;
    m_lastPointer[0] = x;
    m_lastPointer[1] = y;
    m_timerDeferrals = 0;
    // A drag that starts now starts from this view. The autoscroll timer starts before the
    // controller sees the move: a drag out of the view runs to its end inside it.
    if (buttonDown) {
        CktDataSource::SetDragView(this);
        SetDragPointer(x, y);
        StartAutoscrollIfDue();
    }
    controller->OnMouseMove(modifiers, point.x, point.y);
}

bool OktMapView::KeyPressed(uint16_t key, uint32_t modifiers)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr || key == TlKeyMap::kNoKey)
        return false;
    m_eventModifiers = modifiers;
    // F2 toggles editing the selected topic when the binder enables it; other function keys
    // stay with the window (F10 opens the menu).
    if (key == TlKeyMap::kF1 + 1) {
        CCmdUI state;
        if (CktMapViewCommandBinder* binder = GetBinder()) {
            binder->OnUpdateToggleEditMode(&state);
            if (state.IsEnabled())
                binder->OnToggleEditMode();
        }
        return true;
    }
    if (key >= TlKeyMap::kF1 && key <= TlKeyMap::kF35)
        return false;
    // Shift-Tab reaches the controller as Tab; it reads Shift itself.
    controller->OnKeyDown(key == TlKeyMap::kBackTab ? uint32_t{TlKeyMap::kTab} : uint32_t{key}, 1, 0);
    // No state of the map takes the page keys: they scroll the view by its height.
    if ((key == TlKeyMap::kPageUp || key == TlKeyMap::kPageDown) && (modifiers & (TlKeyMap::kCommandMask | TlKeyMap::kAlternateMask)) == 0) {
        const TlRect visible = m_canvas->GetVisibleRect();
        m_canvas->ScrollToPoint(visible.x, visible.y + (key == TlKeyMap::kPageDown ? visible.height : -visible.height));
    }
    // Typed text, as the text input would hand it over.
    const bool character = key >= 0x20 && key != TlKeyMap::kBackspace && (key < 0xF700 || key > 0xF8FF);
    if (character && (modifiers & (TlKeyMap::kCommandMask | TlKeyMap::kAlternateMask)) == 0)
        controller->OnChar(static_cast<char16_t>(key), 0);
    return true;
}

bool OktMapView::CompositionStarted()
{
    // Composing begins in the selected topic's text, as typing would.
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return false;
    if (m_fieldEditor == nullptr || !m_fieldEditor->IsEditing())
        controller->StartEditMode();
    return m_fieldEditor != nullptr && m_fieldEditor->IsEditing();
}

void OktMapView::TextCommitted(const std::string& text)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return;
    for (char16_t unit : TlTextField::FromUtf8(text))
        controller->OnChar(unit, 0);
}

void OktMapView::DeliverKey(uint32_t key, uint32_t modifiers)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return;
    m_eventModifiers = modifiers;
    controller->OnKeyDown(key, 1, modifiers);
    m_eventModifiers = 0;
}

bool OktMapView::Scrolled(double, double dy, double x, double y, uint32_t modifiers)
{
    // The wheel zooms with the original's Control key, which is Ctrl here.
    if ((modifiers & TlKeyMap::kCommandMask) == 0 || GetController() == nullptr)
        return false;
    const float zoom = m_bridge->GetZoomFactor();
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    const CktFloatRect visible = GetVisibleRect();
    const float next = WheelZoom(zoom, static_cast<float>(-dy));
    if (next == zoom)
        return true;
    ZoomToPercentage(next);
    ApplyZoom();
    // The map point under the pointer stays under it.
    const float fx = (point.x - visible.x) / visible.width, fy = (point.y - visible.y) / visible.height;
    const float width = zoom * visible.width / next, height = zoom * visible.height / next;
    const TlRect target = CanvasRectFromMap(CktFloatRect(point.x - fx * width, point.y - fy * height, width, height));
    m_canvas->ScrollToPoint(target.x, target.y);
    return true;
}

uint32_t OktMapView::RunDrag(const std::vector<CktPasteboardItem>& items, const std::vector<unsigned char>& image,
                             const float rect[4])
{
    // The picture's rectangle is in map units; an empty one puts the picture under the pointer.
    TlRect place;
    if (rect[2] > 0.0f && rect[3] > 0.0f)
        place = CanvasRectFromMap(CktFloatRect(rect[0], rect[1], rect[2], rect[3]));
    m_runningDrag = true;
    const uint32_t effect = m_canvas->RunDrag(CktDesktopPasteboard::DesktopItems(items), image, place);
    m_runningDrag = false;
    // The drag took the button's release.
    m_leftButtonDown = false;
    m_waitingMouseEventType = 0;
    StopAutoscroll();
    m_reallyStartTimer = false;
    m_hasDragPointer = false;
    return effect;
}

namespace OktMapViewDragLog {

// With the user default "DNDLogging" on, the drag handlers say what they are given.
void Log(const std::string& text)
{
    if (CktDataSource::IsDragLoggingEnabled())
        std::fputs(text.c_str(), stderr);
}

std::string At(const char* handler, const CktFloatPoint& point)
{
    char line[128];
    std::snprintf(line, sizeof line, "OktMapView::%s {%3.2f,%3.2f}\n", handler, point.x, point.y);
    return line;
}

}  // namespace OktMapViewDragLog

bool OktMapView::EnterDrag(TlDragData* data, uint32_t suggested, const CktFloatPoint& point)
{
    CktMacMapViewController* controller = GetController();
    if (controller == nullptr)
        return false;
    if (data == m_pDropData)
        return true;
    ForgetDrag();
    m_pDropData = data;
    if (m_autoscrollTimer == 0)
        m_reallyStartTimer = true;
    // The drag's data stays what it is while the drag moves: each flavour is read once for
    // the motions and once more at the drop.
    m_dropPasteboard = CktDesktopPasteboard::ForDrag(data);
    m_dropInfo = std::make_unique<CktDataSource>();
    m_dropInfo->SetPasteboard(m_dropPasteboard.get());
    if (CktDataSource::IsDragLoggingEnabled()) {
        std::string types;
        for (const std::string& type : m_dropPasteboard->GetTypes())
            types += (types.empty() ? "" : ", ") + type;
        OktMapViewDragLog::Log(OktMapViewDragLog::At("draggingEntered", point) + "types on pasteboard:(" + types + ")\n");
    }
    controller->OnDragEnter(m_dropInfo.get(), suggested, point.x, point.y);
    return true;
}

void OktMapView::ForgetDrag()
{
    m_pDropData = nullptr;
    m_dropInfo.reset();
    m_dropPasteboard.reset();
}

bool OktMapView::ToolTipAt(double x, double y, std::string& text, TlRect& area)
{
    CktMacTooltipManager* tooltips = m_bridge != nullptr ? m_bridge->GetMacTooltipManager() : nullptr;
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    CktFloatRect part;
    if (tooltips == nullptr || !tooltips->FindToolTipRect(point, part))
        return false;
    text = tooltips->GetToolTipText(point).GetUTF8();
    area = CanvasRectFromMap(part);
    return !text.empty();
}

uint32_t OktMapView::DragMoved(TlDragData* data, double x, double y, uint32_t suggested)
{
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    if (!EnterDrag(data, suggested, point))
        return 0;
    m_eventModifiers = m_canvas->GetPointerModifiers();
    m_dropSuggested = suggested;
    SetDragPointer(x, y);
    const int32_t answer = GetController()->OnDragOver(m_dropInfo.get(), suggested, point.x, point.y);
    m_eventModifiers = 0;
    StartAutoscrollIfDue();
    return answer == 1 || answer == 2 ? static_cast<uint32_t>(answer) : 0;
}

void OktMapView::DragLeft()
{
    StopAutoscroll();
    if (m_pDropData == nullptr)
        return;
    ForgetDrag();
    OktMapViewDragLog::Log("OktMapView::draggingExited\n");
    if (CktMacMapViewController* controller = GetController())
        controller->OnDragLeave();
}

bool OktMapView::DragDropped(TlDragData* data, double x, double y, uint32_t suggested)
{
    const CktFloatPoint point = MapPointFromCanvas(x, y);
    if (!EnterDrag(data, suggested, point))
        return false;
    OktMapViewDragLog::Log(OktMapViewDragLog::At("prepareForDragOperation", point) + OktMapViewDragLog::At("performDragOperation", point));
    m_eventModifiers = m_canvas->GetPointerModifiers();
    m_dropPasteboard->ForgetTargets();
    const bool taken = GetController()->OnDrop(m_dropInfo.get(), suggested, point.x, point.y);
    m_eventModifiers = 0;
    OktMapViewDragLog::Log("OktMapView::concludeDragOperation\nOktMapView::draggingEnded\n");
    ForgetDrag();
    StopAutoscroll();
    return taken;
}

/*
 * Bridges the platform-neutral map controller and the window's map view. CreateController builds
 * the controller, makes this object the host of its inline editor and subscribes the static
 * handlers to the document's events; DestroyController undoes the subscriptions. Drawing and
 * bounds requests go from the view to the controller, which is laid out first when needed. Redraw,
 * scrolling, cursor, timer and text editing requests go the other way, to the view or its field
 * editor.
 */
#include "CktMacMapView.h"

#include "CktInlineEditor.h"
#include "OktFieldEditor.h"

#include "CktCursorRecord.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktMacMapViewController.h"
#include "CktMacTooltipManager.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewRenderer.h"
#include "CktNotesGroupProperty.h"
#include "CktSelectionChangedEvent.h"
#include "CktTopic.h"
#include "CktUiEvent.h"
#include "CktZoomFactorProperty.h"
#include "OktMapView.h"

#include <vector>

CktMacMapView::CktMacMapView(OktMapView* view) : m_view(view)
{
}

CktMacMapView::~CktMacMapView()
{
    // DestroyController only detaches the controller; the object itself lives until here.
    delete m_controller;
}

CktFloatSize CktMacMapView::ConvertSizeFromWindow(const CktFloatSize& size)
{
    // Window points divided by this scale give map units. At zoom 2 the scale doubles, so the same
    // window size covers half as much of the map in each direction.
    const float scale = kPointsPerMillimetre * GetZoomFactor();
    return {size.width / scale, size.height / scale};
}

CktFloatSize CktMacMapView::ConvertSizeToWindow(const CktFloatSize& size)
{
    const float scale = kPointsPerMillimetre * GetZoomFactor();
    return {size.width * scale, size.height * scale};
}

void CktMacMapView::ScrollRectToVisible(const CktFloatRect& rect)
{
    m_view->ScrollRectToVisible(rect);
}

void CktMacMapView::InvalidateRect(const CktFloatRect& rect)
{
    const std::vector<CktFloatRect> rects{rect};
    Invalidate(&rects, false);
}

void CktMacMapView::InvalidateAll()
{
    Invalidate(nullptr, false);
}

bool CktMacMapView::IsFocusView()
{
    return m_view->IsDrawing();
}

CktFloatRect CktMacMapView::GetVisibleRect()
{
    return m_view->GetVisibleRect();
}

void CktMacMapView::CenterOnPoint(const CktFloatPoint& point, int32_t shiftMode)
{
    ScrollTowards(point, shiftMode);
}

CktCursorRecord* CktMacMapView::SetCursor(CktCursorRecord* record)
{
    // Fetched before the change, since the answer is the cursor shown until now. A null record
    // changes nothing and just asks.
    CktCursorRecord* current = m_view->GetShownCursor();
    if (record != nullptr)
        m_view->SetDocumentCursor(record);
    return current;
}

int32_t CktMacMapView::SetCursor(int32_t cursorId)
{
    const CktCursorRecord* current = m_view->GetShownCursor();
    // The answer is -1 when no cursor is shown. An id outside 0 to kCount - 1 leaves the cursor as
    // it is but still gets the answer.
    const int32_t previous = current != nullptr ? current->GetId() : -1;
    if (cursorId >= 0 && cursorId < CktCursorRecord::kCount)
        m_view->SetDocumentCursor(CktCursorRecord::GetCursor(cursorId));
    return previous;
}

void CktMacMapView::SetTimer(uint32_t id, uint32_t milliseconds)
{
    m_view->SetTimerWithId(id, milliseconds);
}

void CktMacMapView::KillTimer(uint32_t id)
{
    m_view->KillTimerWithId(id);
}

void CktMacMapView::ScrollBy(const CktFloatPoint& from, const CktFloatPoint& to, bool)
{
    if (from.x == to.x && from.y == to.y)
        return;
    // The visible rectangle moves against the drag so that the map follows it: dragging from x 50
    // to x 60 moves the rectangle 10 to the left, and the content appears 10 further right.
    CktFloatRect visible = m_view->GetVisibleRect();
    visible.x += from.x - to.x;
    visible.y += from.y - to.y;
    m_view->ScrollRectToVisible(visible);
}

CktFloatSize CktMacMapView::GetClientSize()
{
    // Unlike ConvertSizeFromWindow this leaves out the zoom, so the answer is the physical size of
    // the viewport and not the part of the map it shows.
    const CktFloatSize points = m_view->GetViewportSize();
    return {points.width / kPointsPerMillimetre, points.height / kPointsPerMillimetre};
}

void CktMacMapView::ScrollTowards(const CktFloatPoint& point, int32_t direction)
{
    const CktFloatRect visible = m_view->GetVisibleRect();
    // The view is centred a quarter of its visible size away from the point. With 200 visible
    // across, direction 1 centres 50 to the right of the point, which therefore appears left of
    // the middle. Values other than 1 to 4 centre on the point itself.
    CktFloatPoint target = point;
    switch (direction) {
    case 1:
        target.x += visible.width / 4.0f;
        break;
    case 2:
        target.x -= visible.width / 4.0f;
        break;
    case 3:
        target.y += visible.height / 4.0f;
        break;
    case 4:
        target.y -= visible.height / 4.0f;
        break;
    default:
        break;
    }
    m_view->CenterOn(target);
}

void CktMacMapView::BeginMapDrag(const CktFloatPoint& point)
{
    m_view->SetDocumentCursor(CktCursorRecord::GetCursor(CktCursorRecord::kClosedHand));
    m_dragStart = point;
}

// The start is kept for the whole drag and not moved on. With points in map coordinates, each
// scroll brings the start back under the pointer, so the next difference counts only the movement
// since then.
void CktMacMapView::DragMapTo(const CktFloatPoint& point)
{
    ScrollBy(m_dragStart, point, true);
}

void CktMacMapView::EndMapDrag(const CktFloatPoint& point)
{
    m_view->SetDocumentCursor(nullptr);
    // Takes in movement since the last DragMapTo; if there was none, ScrollBy returns at once.
    ScrollBy(m_dragStart, point, true);
}

uint32_t CktMacMapView::GetModifierFlags()
{
    return m_view->GetEventModifiers();
}

bool CktMacMapView::IsLeftButtonDown()
{
    return m_view->IsLeftButtonHeld();
}

void CktMacMapView::Invalidate(const std::vector<CktFloatRect>* rects, bool)
{
    m_view->ApplyZoom();
    if (rects == nullptr) {
        m_view->SetNeedsDisplay();
        return;
    }
    // Two window points expressed in map units, so the extra border is equally wide on screen at
    // every zoom. Each rectangle gets it on all four sides, which is why width and height grow by
    // twice the amount.
    const CktFloatSize grow = ConvertSizeFromWindow({2.0f, 2.0f});
    std::vector<CktFloatRect> grown;
    grown.reserve(rects->size());
    for (const CktFloatRect& rect : *rects)
        grown.emplace_back(rect.x - grow.width, rect.y - grow.height, rect.width + 2.0f * grow.width, rect.height + 2.0f * grow.height);
    m_view->SetNeedsDisplayInRects(grown);
}

CktDocument* CktMacMapView::GetDocument()
{
    return m_view->GetInternalDocument();
}

void CktMacMapView::CreateController()
{
    // Makes repeated calls harmless: a second controller would add another view and subscribe the
    // handlers again.
    if (m_controller != nullptr)
        return;
    CktDocument* document = GetDocument();
    if (document == nullptr)
        return;
    // The order matters from here on: the tooltip manager and the document's view list need the
    // controller, and the inline editor is used without a null check, so it has to exist once
    // Initialize returns.
    m_controller = new CktMacMapViewController(document, this, document->GetFreeViewIndex(), false);
    m_tooltipManager = std::make_unique<CktMacTooltipManager>(document, m_controller);
    document->AddView(m_controller);
    m_controller->Initialize();
    m_controller->GetInlineEditor()->SetHost(this);
    document->SetActiveView(m_controller);
    // The pointer given here comes back to the static handlers as their context, and it identifies
    // the subscriber again in DestroyController.
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnDocumentEvent, kEventValuePropertyModified);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnStateEvent, kEventCommandProcessed);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnStateEvent, kEventSelectionChanged);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnReducedFidelityEvent, kEventRubberBandStarted);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnReducedFidelityEvent, kEventRubberBandEnded);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnElementEvent, kEventUiFirst + 2);
    document->GetEventPublisher()->Subscribe(this, &CktMacMapView::OnElementEvent, kEventUiLast);
    // Sent last, when the handlers above are in place, so that OnStateEvent can bring the view's
    // actions up to date for the new controller.
    CktSelectionChangedEvent changed(nullptr, m_controller->GetViewIndex());
    document->PublishEvent(&changed);
}

void CktMacMapView::DestroyController()
{
    if (m_controller == nullptr)
        return;
    // One call for each handler, although three of the four are subscribed to two events. This has
    // to happen before this object goes away, because the publisher holds its pointer.
    if (CktDocument* document = m_controller->GetDocument()) {
        document->GetEventPublisher()->Unsubscribe(this, &CktMacMapView::OnDocumentEvent);
        document->GetEventPublisher()->Unsubscribe(this, &CktMacMapView::OnStateEvent);
        document->GetEventPublisher()->Unsubscribe(this, &CktMacMapView::OnReducedFidelityEvent);
        document->GetEventPublisher()->Unsubscribe(this, &CktMacMapView::OnElementEvent);
        m_controller->Detach();
        document->RemoveView(m_controller);
    } else {
        m_controller->Detach();
    }
    // The tooltip manager was built with the controller's pointer, so it goes while the controller
    // still exists.
    m_tooltipManager.reset();
}

CktTooltipManager* CktMacMapView::GetTooltipManager()
{
    return m_tooltipManager.get();
}

void CktMacMapView::Draw(CktGraphicsContext* context, bool flag)
{
    if (m_controller == nullptr || !m_controller->IsInitialized())
        return;
    // A pending layout is done now, so that the renderer does not draw outdated positions.
    // GetViewBounds does the same before it measures.
    if (m_controller->IsLayoutNeeded())
        m_controller->Layout();
    if (CktMapViewRenderer* renderer = m_controller->GetMapViewRenderer())
        renderer->Draw(context, flag);
}

CktFloatRect CktMacMapView::GetViewBounds()
{
    if (m_controller == nullptr || !m_controller->IsInitialized())
        return {};
    if (m_controller->IsLayoutNeeded())
        m_controller->Layout();
    CktFloatRect bounds;
    m_controller->GetMapBounds(bounds);
    // The origin moves out by one margin and the size grows by two, which leaves the margin free
    // on every side.
    return CktFloatRect(bounds.x - kViewMargin, bounds.y - kViewMargin, bounds.width + 2.0f * kViewMargin,
                        bounds.height + 2.0f * kViewMargin);
}

float CktMacMapView::GetZoomFactor()
{
    if (m_controller == nullptr)
        return 1.0f;
    // Read without making the property: an absent one is 100 %.
    CktMapViewGroupProperty* group = m_controller->GetMapViewGroupProperty();
    if (group == nullptr || group->m_zoomFactor.IsNull())
        return 1.0f;
    CktZoomFactorProperty* zoom = group->GetZoomFactorProperty();
    // A property that is there but holds no value also counts as 100 %.
    return zoom->m_zoomFactor.IsNull() ? 1.0f : zoom->m_zoomFactor.GetValue();
}

void CktMacMapView::OnStateEvent(CktEvent*, void* context)
{
    static_cast<CktMacMapView*>(context)->m_view->ActionsMayHaveChanged();
}

void CktMacMapView::OnReducedFidelityEvent(CktEvent* event, void* context)
{
    OktMapView* view = static_cast<CktMacMapView*>(context)->m_view;
    // This handler is subscribed to the start and the end event only, so whatever is not the start
    // is the end.
    if (event->GetId() == kEventRubberBandStarted)
        view->BeginReducedUIFidelity();
    else
        view->EndReducedUIFidelity();
}

void CktMacMapView::OnElementEvent(CktEvent* event, void* context)
{
    auto* bridge = static_cast<CktMacMapView*>(context);
    auto* ui = dynamic_cast<CktUiEvent*>(event);
    if (ui == nullptr)
        return;
    // The first of the two events only records whether a topic's notes part was hit; the later one
    // acts on it. The record stays until the next first event replaces it.
    if (event->GetId() == kEventUiFirst + 2) {
        bridge->m_notesHit = dynamic_cast<CktTopic*>(ui->GetObject()) != nullptr &&
                             dynamic_cast<CktNotesGroupProperty*>(ui->GetPart()) != nullptr;
        return;
    }
    if (!bridge->m_notesHit)
        return;
    bridge->m_view->ShowNotes();
    ui->SetFlag(true);
}

void CktMacMapView::OnDocumentEvent(CktEvent* event, void* context)
{
    // The controller redraws what changed; the window follows the zoom factor and the field
    // its topic.
    OktMapView* view = static_cast<CktMacMapView*>(context)->m_view;
    // A zoom change gets its own notice in addition to the general one below, which follows every
    // property change.
    if (dynamic_cast<CktZoomFactorProperty*>(event->GetObject()) != nullptr)
        view->PostZoomFactorChanged();
    view->SchedulePropertyModified();
}

// This and the calls down to GetSelectedRange are passed straight to the view's field editor. No
// text or selection is kept here, and the field editor must exist whenever the inline editor calls
// its host.
void CktMacMapView::StartEditing(CktTopic* topic)
{
    m_view->GetFieldEditor()->StartEditing(topic);
}

void CktMacMapView::StopEditing(CktTopic* topic)
{
    m_view->GetFieldEditor()->StopEditing(topic);
}

void CktMacMapView::OnEditorChanged(CktTopic* topic, int32_t hint)
{
    m_view->GetFieldEditor()->OnEditorChanged(topic, hint);
}

void CktMacMapView::InsertText(int32_t position, const CString& text)
{
    m_view->GetFieldEditor()->InsertText(position, text);
}

void CktMacMapView::DeleteText(int32_t position, int32_t length)
{
    m_view->GetFieldEditor()->DeleteText(position, length);
}

void CktMacMapView::InvalidateTextRange(int32_t first, int32_t count)
{
    m_view->GetFieldEditor()->InvalidateTextRange(first, count);
}

void CktMacMapView::SetTextProperty(CktTextProperty* text)
{
    m_view->GetFieldEditor()->SetTextProperty(text);
}

CktFloatRect CktMacMapView::GetCharacterRect(int32_t index)
{
    return m_view->GetFieldEditor()->GetCharacterRect(index);
}

CktFloatRect CktMacMapView::GetEditorFrame()
{
    return m_view->GetFieldEditor()->GetEditorFrame();
}

CktInlineEditorHost::Range CktMacMapView::GetLineRange(int32_t index)
{
    return m_view->GetFieldEditor()->GetLineRange(index);
}

int32_t CktMacMapView::GetLineEnd(int32_t index)
{
    return m_view->GetFieldEditor()->GetLineEnd(index);
}

CktInlineEditorHost::Range CktMacMapView::GetSelectedRange()
{
    return m_view->GetFieldEditor()->GetSelectedRange();
}

// The point is not used: the view gets the menu's id alone.
void CktMacMapView::ShowContextMenu(int32_t menuId, const CktFloatPoint&)
{
    m_view->ShowContextMenuWithId(menuId);
}

#include "AppKit/TlCanvas.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "AppKit/TlBusyPeriods.h"
#include "AppKit/TlDragData.h"
#include "AppKit/TlExceptionGuard.h"
#include "AppKit/TlKeyMap.h"
#include "AppKit/TlMainLoopHold.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct TlCanvas::Signals {
    static gboolean KeepScroll(gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        canvas->m_keepScrollSource = 0;
        gtk_adjustment_set_value(canvas->m_horizontal, canvas->m_keptScroll[0]);
        gtk_adjustment_set_value(canvas->m_vertical, canvas->m_keptScroll[1]);
        return G_SOURCE_REMOVE;
    }
    static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate == nullptr)
            return FALSE;
        // The map may be half-way through a command while a read waits: drawn when it is done.
        if (TlMainLoopHold::IsHolding()) {
            g_object_ref(widget);
            TlMainLoopHold::AfterRelease([widget] {
                gtk_widget_queue_draw(widget);
                g_object_unref(widget);
            });
            return TRUE;
        }
        std::vector<TlRect> rects;
        if (cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr)) {
            if (list->status == CAIRO_STATUS_SUCCESS) {
                for (int i = 0; i < list->num_rectangles; ++i)
                    rects.push_back({list->rectangles[i].x, list->rectangles[i].y, list->rectangles[i].width,
                                     list->rectangles[i].height});
            }
            cairo_rectangle_list_destroy(list);
        }
        if (rects.empty()) {
            double x1, y1, x2, y2;
            cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
            rects.push_back({x1, y1, x2 - x1, y2 - y1});
        }
        TlExceptionGuard::Run("drawing the map", [&] { DrawRects(canvas, cr, rects); });
        return TRUE;
    }

    // Drawn into a picture of the X server's, each antialiased line would go to the server as
    // trapezoids for it to fill, in coordinates that cannot reach past 32,767 pixels: a long line
    // of a large map would cost the server the frame's time and lose its taper. The map is drawn
    // here into an image of the clip's extent, as it is everywhere else, and copied in at once: the
    // delegate paints every pixel of the rectangles, so the image has no transparency to blend.
    // The image's pixels are kept from frame to frame: a new image of a whole window would meet
    // every page of its memory for the first time, which costs more than drawing the map into it.
    static void DrawRects(TlCanvas* canvas, cairo_t* cr, const std::vector<TlRect>& rects)
    {
        const int scale = canvas->GetScaleFactor();
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        const int left = static_cast<int>(std::floor(x1)), top = static_cast<int>(std::floor(y1));
        const int width = static_cast<int>(std::ceil(x2)) - left, height = static_cast<int>(std::ceil(y2)) - top;
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width * scale);
        if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_XLIB || width <= 0 || height <= 0 ||
            stride <= 0) {
            canvas->m_delegate->DrawCanvas(cr, rects, scale);
            return;
        }
        const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height * scale);
        if (canvas->m_pixels.size() < bytes)
            canvas->m_pixels = std::vector<unsigned char>(bytes);
        const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
            cairo_image_surface_create_for_data(canvas->m_pixels.data(), CAIRO_FORMAT_RGB24, width * scale, height * scale,
                                                stride),
            &cairo_surface_destroy);
        if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
            canvas->m_delegate->DrawCanvas(cr, rects, scale);
            return;
        }
        // The image's pixels are the window's from the extent's corner on.
        cairo_surface_set_device_scale(image.get(), scale, scale);
        cairo_surface_set_device_offset(image.get(), -left * scale, -top * scale);
        {
            const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> drawn(cairo_create(image.get()), &cairo_destroy);
            for (const TlRect& rect : rects)
                cairo_rectangle(drawn.get(), rect.x, rect.y, rect.width, rect.height);
            cairo_clip(drawn.get());
            canvas->m_delegate->DrawCanvas(drawn.get(), rects, scale);
        }
        cairo_surface_flush(image.get());
        cairo_surface_set_device_offset(image.get(), 0, 0);
        cairo_save(cr);
        cairo_set_source_surface(cr, image.get(), left, top);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
        // Nothing may read the kept pixels once the frame is over.
        cairo_surface_finish(image.get());
    }

    static gboolean Press(GtkWidget* widget, GdkEventButton* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        gtk_widget_grab_focus(widget);
        if (canvas->m_delegate == nullptr)
            return FALSE;
        // GDK sends the press of a double click twice, as a press and then as a double press:
        // the delegate gets the double press alone. The press of a triple click is a press.
        if (event->type == GDK_3BUTTON_PRESS)
            return TRUE;
        int clicks = 1;
        if (event->type == GDK_2BUTTON_PRESS) {
            clicks = 2;
        } else if (GdkEvent* next = gdk_event_peek()) {
            const bool doublePress = next->type == GDK_2BUTTON_PRESS && next->button.window == event->window;
            gdk_event_free(next);
            if (doublePress)
                return TRUE;
        }
        TlExceptionGuard::Run("a click", [&] {
            canvas->m_delegate->ButtonPressed(static_cast<int>(event->button), event->x, event->y, clicks,
                                              TlKeyMap::ModifiersFromState(event->state));
        });
        return TRUE;
    }

    static gboolean Release(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate != nullptr)
            TlExceptionGuard::Run("a click", [&] {
                canvas->m_delegate->ButtonReleased(static_cast<int>(event->button), event->x, event->y,
                                                   TlKeyMap::ModifiersFromState(event->state));
            });
        return TRUE;
    }

    static gboolean Motion(GtkWidget*, GdkEventMotion* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate != nullptr)
            TlExceptionGuard::Run("a pointer move", [&] {
                canvas->m_delegate->PointerMoved(event->x, event->y, (event->state & GDK_BUTTON1_MASK) != 0,
                                                 TlKeyMap::ModifiersFromState(event->state));
            });
        return TRUE;
    }

    static gboolean Key(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate == nullptr)
            return FALSE;
        if (canvas->FilterThroughInputMethod(event))
            return TRUE;
        const uint16_t key = TlKeyMap::KeyFromKeyValue(event->keyval, event->state);
        bool handled = true;
        TlExceptionGuard::Run("a key", [&] { handled = canvas->m_delegate->KeyPressed(key, TlKeyMap::ModifiersFromState(event->state)); });
        return handled ? TRUE : FALSE;
    }

    static void PreeditStarted(GtkIMContext*, gpointer data) { static_cast<TlCanvas*>(data)->m_compositionStarted = true; }
    static void Committed(GtkIMContext*, const char* text, gpointer data)
    {
        static_cast<TlCanvas*>(data)->m_committed += text != nullptr ? text : "";
    }
    static gboolean FocusChanged(GtkWidget*, GdkEventFocus* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (event->in != 0)
            gtk_im_context_focus_in(canvas->m_inputMethod);
        else
            gtk_im_context_focus_out(canvas->m_inputMethod);
        // The map draws the same with or without the focus: no redraw of the whole area.
        return TRUE;
    }

    static gboolean Scroll(GtkWidget*, GdkEventScroll* event, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate == nullptr)
            return FALSE;
        double dx = 0.0, dy = 0.0;
        switch (event->direction) {
        case GDK_SCROLL_UP:
            dy = -1.0;
            break;
        case GDK_SCROLL_DOWN:
            dy = 1.0;
            break;
        case GDK_SCROLL_LEFT:
            dx = -1.0;
            break;
        case GDK_SCROLL_RIGHT:
            dx = 1.0;
            break;
        case GDK_SCROLL_SMOOTH:
            gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(event), &dx, &dy);
            break;
        }
        bool handled = true;
        TlExceptionGuard::Run("scrolling", [&] {
            handled = canvas->m_delegate->Scrolled(dx, dy, event->x, event->y, TlKeyMap::ModifiersFromState(event->state));
        });
        return handled ? TRUE : FALSE;
    }

    static void Changed(gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate != nullptr)
            canvas->m_delegate->VisibleAreaChanged();
    }
    static void AdjustmentChanged(GtkAdjustment* adjustment, gpointer data)
    {
        static_cast<TlCanvas*>(data)->KeepCentre(adjustment);
        Changed(data);
    }
    static void ScaleChanged(GObject*, GParamSpec*, gpointer data) { Changed(data); }
    // The drag out of the canvas.
    static void DataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* selection, guint info, guint, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (info >= canvas->m_dragItems.size())
            return;
        const TlClipboardItem& item = canvas->m_dragItems[info];
        gtk_selection_data_set(selection, gdk_atom_intern(item.target.c_str(), FALSE), 8, item.data.data(),
                               static_cast<gint>(item.data.size()));
    }
    static gboolean Failed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer data)
    {
        static_cast<TlCanvas*>(data)->m_dragFailed = true;
        return FALSE;
    }
    static void Ended(GtkWidget*, GdkDragContext* context, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        const GdkDragAction action = gdk_drag_context_get_selected_action(context);
        canvas->m_dragResult = canvas->m_dragFailed ? 0 : action == GDK_ACTION_MOVE ? 1 : action == GDK_ACTION_COPY ? 2 : 0;
        canvas->m_dragEnded = true;
        if (canvas->m_dragLoop != nullptr)
            g_main_loop_quit(canvas->m_dragLoop);
    }

    // A drag over the canvas.
    static uint32_t Suggested(GdkDragContext* context)
    {
        return gdk_drag_context_get_suggested_action(context) == GDK_ACTION_COPY ? 2u : 1u;
    }
    static TlDragData* DropData(TlCanvas* canvas, GtkWidget* widget, GdkDragContext* context, guint time)
    {
        if (canvas->m_leaveSource != 0) {
            g_source_remove(canvas->m_leaveSource);
            canvas->m_leaveSource = 0;
        }
        if (canvas->m_dropData == nullptr || canvas->m_dropData->GetContext() != context)
            canvas->m_dropData = std::make_unique<TlDragData>(widget, context);
        canvas->m_dropData->SetTime(time);
        return canvas->m_dropData.get();
    }
    static gboolean DragMotion(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate == nullptr)
            return FALSE;
        TlDragData* drag = DropData(canvas, widget, context, time);
        const uint32_t answer = canvas->m_delegate->DragMoved(drag, x, y, Suggested(context));
        gdk_drag_status(context, answer == 1 ? GDK_ACTION_MOVE : answer == 2 ? GDK_ACTION_COPY : GdkDragAction(0), time);
        return TRUE;
    }
    static gboolean LeaveLater(gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        canvas->m_leaveSource = 0;
        if (canvas->m_dropData != nullptr) {
            canvas->m_dropData.reset();
            if (canvas->m_delegate != nullptr)
                canvas->m_delegate->DragLeft();
        }
        return G_SOURCE_REMOVE;
    }
    static void DragLeave(GtkWidget*, GdkDragContext*, guint, gpointer data)
    {
        // A drop comes right after a leave: the leave counts only when no drop follows.
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_leaveSource == 0)
            canvas->m_leaveSource = g_idle_add(&Signals::LeaveLater, canvas);
    }
    static gboolean DragDrop(GtkWidget* widget, GdkDragContext* context, gint x, gint y, guint time, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        TlDragData* drag = DropData(canvas, widget, context, time);
        const bool taken = canvas->m_delegate != nullptr && canvas->m_delegate->DragDropped(drag, x, y, Suggested(context));
        // The source never deletes anything on our word: a move is carried out here.
        gtk_drag_finish(context, taken ? TRUE : FALSE, FALSE, time);
        canvas->m_dropData.reset();
        return TRUE;
    }
    static void DataReceived(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* selection, guint, guint,
                             gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_dropData != nullptr && canvas->m_dropData->GetContext() == context)
            canvas->m_dropData->Received(selection);
    }

    static gboolean QueryToolTip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (canvas->m_delegate == nullptr || keyboard)
            return FALSE;
        std::string text;
        TlRect area;
        if (!canvas->m_delegate->ToolTipAt(x, y, text, area) || text.empty())
            return FALSE;
        gtk_tooltip_set_text(tooltip, text.c_str());
        // Asked again once the pointer leaves the part.
        const GdkRectangle rect{static_cast<int>(area.x), static_cast<int>(area.y), std::max(1, static_cast<int>(area.width + 0.999)),
                                std::max(1, static_cast<int>(area.height + 0.999))};
        gtk_tooltip_set_tip_area(tooltip, &rect);
        return TRUE;
    }
    // A widget over the canvas is allocated at its place: a margin could not take a place past
    // 32,767 points, which a large map or a high zoom reaches.
    static gboolean ChildPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer)
    {
        if (g_object_get_data(G_OBJECT(widget), kPlacedKey) == nullptr)
            return FALSE;
        GtkRequisition minimum, natural;
        gtk_widget_get_preferred_size(widget, &minimum, &natural);
        allocation->x = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kPlaceXKey));
        allocation->y = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kPlaceYKey));
        allocation->width = std::max(minimum.width, natural.width);
        allocation->height = std::max(minimum.height, natural.height);
        return TRUE;
    }
    static constexpr const char* kPlacedKey = "tl-canvas-placed";
    static constexpr const char* kPlaceXKey = "tl-canvas-x";
    static constexpr const char* kPlaceYKey = "tl-canvas-y";
    static void Realized(GtkWidget* widget, gpointer data)
    {
        auto* canvas = static_cast<TlCanvas*>(data);
        if (GdkWindow* window = gtk_widget_get_window(widget)) {
            gdk_window_set_cursor(window, canvas->m_cursor.GetGdkCursor());
            gtk_im_context_set_client_window(canvas->m_inputMethod, window);
            // Every move reaches the map: a gesture decides on its first move past the press, which
            // merging the moves of a busy frame would lose.
            gdk_window_set_event_compression(window, FALSE);
        }
    }
};

TlCanvas::TlCanvas(TlCanvasDelegate* delegate) : m_delegate(delegate)
{
    m_scrolled = gtk_scrolled_window_new(nullptr, nullptr);
    g_object_ref_sink(m_scrolled);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(m_scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(m_scrolled), FALSE);
    m_area = gtk_drawing_area_new();
    g_object_ref_sink(m_area);
    gtk_widget_set_can_focus(m_area, TRUE);
    TlBusyPeriods::DropsInputOf(m_area);
    // The area sits in an overlay that holds the widgets laid over the map (a text field).
    m_overlay = gtk_overlay_new();
    gtk_widget_set_halign(m_overlay, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(m_overlay, GTK_ALIGN_CENTER);
    gtk_container_add(GTK_CONTAINER(m_overlay), m_area);
    g_signal_connect(m_overlay, "get-child-position", G_CALLBACK(&Signals::ChildPosition), this);
    // A widget over the map goes in a box that stays in the overlay: one shown in the overlay itself
    // would resize the overlay, which redraws the whole map. The empty box waits outside the map.
    m_overlayHost = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_overlay_add_overlay(GTK_OVERLAY(m_overlay), m_overlayHost);
    PlaceOverlayHostOutside();
    gtk_widget_show(m_overlayHost);
    gtk_widget_add_events(m_area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_KEY_PRESS_MASK | GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK);
    gtk_container_add(GTK_CONTAINER(m_scrolled), m_overlay);
    // Focus going to the canvas, or to a field over it, must not scroll the map: the viewport
    // would bring the focused widget's start into sight, which for the canvas is its origin.
    for (GtkWidget* container : {m_scrolled, gtk_bin_get_child(GTK_BIN(m_scrolled)), m_overlay}) {
        if (GTK_IS_CONTAINER(container)) {
            gtk_container_set_focus_hadjustment(GTK_CONTAINER(container), nullptr);
            gtk_container_set_focus_vadjustment(GTK_CONTAINER(container), nullptr);
        }
    }
    g_signal_connect(m_area, "draw", G_CALLBACK(&Signals::Draw), this);
    g_signal_connect(m_area, "button-press-event", G_CALLBACK(&Signals::Press), this);
    g_signal_connect(m_area, "button-release-event", G_CALLBACK(&Signals::Release), this);
    g_signal_connect(m_area, "motion-notify-event", G_CALLBACK(&Signals::Motion), this);
    g_signal_connect(m_area, "key-press-event", G_CALLBACK(&Signals::Key), this);
    gtk_widget_add_events(m_area, GDK_FOCUS_CHANGE_MASK);
    g_signal_connect(m_area, "focus-in-event", G_CALLBACK(&Signals::FocusChanged), this);
    g_signal_connect(m_area, "focus-out-event", G_CALLBACK(&Signals::FocusChanged), this);
    m_inputMethod = gtk_im_multicontext_new();
    g_signal_connect(m_inputMethod, "preedit-start", G_CALLBACK(&Signals::PreeditStarted), this);
    g_signal_connect(m_inputMethod, "commit", G_CALLBACK(&Signals::Committed), this);
    g_signal_connect(m_area, "scroll-event", G_CALLBACK(&Signals::Scroll), this);
    g_signal_connect(m_area, "realize", G_CALLBACK(&Signals::Realized), this);
    gtk_widget_set_has_tooltip(m_area, TRUE);
    g_signal_connect(m_area, "query-tooltip", G_CALLBACK(&Signals::QueryToolTip), this);
    g_signal_connect(m_area, "notify::scale-factor", G_CALLBACK(&Signals::ScaleChanged), this);
    g_signal_connect(m_area, "drag-data-get", G_CALLBACK(&Signals::DataGet), this);
    g_signal_connect(m_area, "drag-failed", G_CALLBACK(&Signals::Failed), this);
    g_signal_connect(m_area, "drag-end", G_CALLBACK(&Signals::Ended), this);
    gtk_drag_dest_set(m_area, GtkDestDefaults(0), nullptr, 0, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE));
    g_signal_connect(m_area, "drag-motion", G_CALLBACK(&Signals::DragMotion), this);
    g_signal_connect(m_area, "drag-leave", G_CALLBACK(&Signals::DragLeave), this);
    g_signal_connect(m_area, "drag-drop", G_CALLBACK(&Signals::DragDrop), this);
    g_signal_connect(m_area, "drag-data-received", G_CALLBACK(&Signals::DataReceived), this);
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(m_scrolled);
    m_horizontal = GTK_ADJUSTMENT(g_object_ref(gtk_scrolled_window_get_hadjustment(scrolled)));
    m_vertical = GTK_ADJUSTMENT(g_object_ref(gtk_scrolled_window_get_vadjustment(scrolled)));
    for (GtkAdjustment* adjustment : {m_horizontal, m_vertical}) {
        g_signal_connect(adjustment, "value-changed", G_CALLBACK(&Signals::AdjustmentChanged), this);
        g_signal_connect(adjustment, "changed", G_CALLBACK(&Signals::AdjustmentChanged), this);
    }
    SetContentSize(1.0, 1.0);
}

TlCanvas::~TlCanvas()
{
    m_delegate = nullptr;
    if (m_keepScrollSource != 0)
        g_source_remove(m_keepScrollSource);
    if (m_leaveSource != 0)
        g_source_remove(m_leaveSource);
    m_dropData.reset();
    g_signal_handlers_disconnect_by_data(m_area, this);
    g_signal_handlers_disconnect_by_data(m_inputMethod, this);
    gtk_im_context_set_client_window(m_inputMethod, nullptr);
    g_object_unref(m_inputMethod);
    for (GtkAdjustment* adjustment : {m_horizontal, m_vertical}) {
        g_signal_handlers_disconnect_by_data(adjustment, this);
        g_object_unref(adjustment);
    }
    g_object_unref(m_area);
    g_object_unref(m_scrolled);
}

bool TlCanvas::FilterThroughInputMethod(GdkEventKey* event)
{
    m_compositionStarted = false;
    m_committed.clear();
    if (gtk_im_context_filter_keypress(m_inputMethod, event) == FALSE)
        return false;
    if (m_compositionStarted) {
        // The composition moves into the text field the delegate opens: the field's own input
        // method starts it again from the same key, at once, before any later key.
        gtk_im_context_reset(m_inputMethod);
        m_committed.clear();
        if (m_delegate->CompositionStarted()) {
            GtkWidget* toplevel = gtk_widget_get_toplevel(m_area);
            GtkWidget* focus = GTK_IS_WINDOW(toplevel) ? gtk_window_get_focus(GTK_WINDOW(toplevel)) : nullptr;
            if (focus != nullptr && focus != m_area)
                gtk_widget_event(focus, reinterpret_cast<GdkEvent*>(event));
        }
        return true;
    }
    if (m_committed.empty())
        return true;
    // A key that gives its own character goes the usual way, as a key.
    const gunichar own = gdk_keyval_to_unicode(event->keyval);
    char utf8[8] = {};
    if (own != 0 && m_committed == std::string(utf8, static_cast<size_t>(g_unichar_to_utf8(own, utf8))))
        return false;
    const std::string text = m_committed;
    m_committed.clear();
    m_delegate->TextCommitted(text);
    return true;
}

void TlCanvas::KeepCentre(GtkAdjustment* adjustment)
{
    const int axis = adjustment == m_horizontal ? 0 : 1;
    const double page = gtk_adjustment_get_page_size(adjustment);
    const double extent = axis == 0 ? m_width : m_height;
    if (page <= 0.0)
        return;
    if (m_keepsCentre && m_keptPage[axis] > 0.0 && page != m_keptPage[axis] && extent > page) {
        // The window changed size: the canvas point that was in the middle stays there.
        m_keptPage[axis] = page;
        gtk_adjustment_set_value(adjustment, std::clamp(m_keptCentre[axis] - page / 2.0, 0.0, extent - page));
        return;
    }
    m_keptPage[axis] = page;
    m_keptCentre[axis] = extent > page ? gtk_adjustment_get_value(adjustment) + page / 2.0 : extent / 2.0;
}

void TlCanvas::SetContentSize(double width, double height)
{
    m_width = std::max(1.0, width);
    m_height = std::max(1.0, height);
    gtk_widget_set_size_request(m_area, static_cast<int>(std::ceil(m_width)), static_cast<int>(std::ceil(m_height)));
}

double TlCanvas::GetViewportWidth() const
{
    return gtk_adjustment_get_page_size(m_horizontal);
}

double TlCanvas::GetViewportHeight() const
{
    return gtk_adjustment_get_page_size(m_vertical);
}

double TlCanvas::GetFrameWidth() const
{
    return gtk_widget_get_allocated_width(m_scrolled);
}

double TlCanvas::GetFrameHeight() const
{
    return gtk_widget_get_allocated_height(m_scrolled);
}

TlRect TlCanvas::GetVisibleRect() const
{
    GtkAdjustment* h = m_horizontal;
    GtkAdjustment* v = m_vertical;
    TlRect rect;
    rect.width = gtk_adjustment_get_page_size(h);
    rect.height = gtk_adjustment_get_page_size(v);
    // Centred when smaller than the viewport.
    rect.x = m_width < rect.width ? std::round((m_width - rect.width) * 0.5) : gtk_adjustment_get_value(h);
    rect.y = m_height < rect.height ? std::round((m_height - rect.height) * 0.5) : gtk_adjustment_get_value(v);
    if (rect.width <= 0.0 || rect.height <= 0.0) {
        // Not laid out yet: the whole canvas.
        rect = {0.0, 0.0, m_width, m_height};
    }
    return rect;
}

void TlCanvas::ScrollToPoint(double x, double y)
{
    GtkAdjustment* h = m_horizontal;
    GtkAdjustment* v = m_vertical;
    // The adjustments learn the new extent only at the next layout: clamp to the canvas's own.
    const double maxX = std::max(0.0, m_width - gtk_adjustment_get_page_size(h));
    const double maxY = std::max(0.0, m_height - gtk_adjustment_get_page_size(v));
    if (gtk_adjustment_get_upper(h) < m_width)
        gtk_adjustment_set_upper(h, m_width);
    if (gtk_adjustment_get_upper(v) < m_height)
        gtk_adjustment_set_upper(v, m_height);
    gtk_adjustment_set_value(h, std::clamp(x, 0.0, maxX));
    gtk_adjustment_set_value(v, std::clamp(y, 0.0, maxY));
    // A scroll asked for while a new overlay widget takes its place is the one to keep.
    if (m_keepScrollSource != 0) {
        m_keptScroll[0] = gtk_adjustment_get_value(h);
        m_keptScroll[1] = gtk_adjustment_get_value(v);
    }
}

void TlCanvas::ScrollRectToVisible(const TlRect& rect)
{
    const TlRect visible = GetVisibleRect();
    double x = visible.x, y = visible.y;
    if (rect.x < visible.x || rect.width > visible.width)
        x = rect.x;
    else if (rect.x + rect.width > visible.x + visible.width)
        x = rect.x + rect.width - visible.width;
    if (rect.y < visible.y || rect.height > visible.height)
        y = rect.y;
    else if (rect.y + rect.height > visible.y + visible.height)
        y = rect.y + rect.height - visible.height;
    if (x != visible.x || y != visible.y)
        ScrollToPoint(x, y);
}

void TlCanvas::QueueDraw()
{
    gtk_widget_queue_draw(m_area);
}

namespace TlCanvasDetail {
// The whole pixels the rectangle touches; false when it touches none.
bool PixelsOf(const TlRect& rect, cairo_rectangle_int_t& pixels)
{
    const int x = static_cast<int>(std::floor(rect.x)), y = static_cast<int>(std::floor(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width));
    const int bottom = static_cast<int>(std::ceil(rect.y + rect.height));
    pixels = {x, y, right - x, bottom - y};
    return right > x && bottom > y;
}

// The part of the window an invalidation can reach, in its coordinates: GDK clips an invalidated
// region to the window and to each parent up to the native one, and notes what is left (empty
// or not) on the native one once it gets there. `inner` is the part before that native window's
// own bounds. False when the window has children of its own (they take the region unclipped).
bool ReachOf(GdkWindow* window, cairo_rectangle_int_t& reach, cairo_rectangle_int_t& inner)
{
    if (window == nullptr || gdk_window_peek_children(window) != nullptr)
        return false;
    reach = {0, 0, gdk_window_get_width(window), gdk_window_get_height(window)};
    // Where the window at hand has its origin, in the first one's coordinates.
    int originX = 0, originY = 0;
    for (GdkWindow* at = window;;) {
        GdkWindow* parent = gdk_window_get_parent(at);
        const bool last = gdk_window_has_native(at) || parent == nullptr;
        if (last)
            inner = reach;
        const cairo_rectangle_int_t own = {originX, originY, gdk_window_get_width(at), gdk_window_get_height(at)};
        if (!gdk_rectangle_intersect(&reach, &own, &reach))
            reach = {0, 0, 0, 0};
        if (last)
            return true;
        int x = 0, y = 0;
        gdk_window_get_position(at, &x, &y);
        originX -= x;
        originY -= y;
        at = parent;
    }
}
}  // namespace TlCanvasDetail

void TlCanvas::QueueDrawRect(const TlRect& rect)
{
    cairo_rectangle_int_t pixels;
    if (TlCanvasDetail::PixelsOf(rect, pixels))
        gtk_widget_queue_draw_area(m_area, pixels.x, pixels.y, pixels.width, pixels.height);
}

void TlCanvas::QueueDrawRects(const std::vector<TlRect>& rects)
{
    // Each area queued alone costs a walk of the widget's windows and a union into the update
    // region; a region made at once costs one. Parts GDK would clip away are left out first: a
    // large edit queues many rectangles, most of them outside the window.
    cairo_rectangle_int_t reach, inner;
    const bool clipped = TlCanvasDetail::ReachOf(gtk_widget_get_window(m_area), reach, inner);
    std::vector<cairo_rectangle_int_t> pixels;
    pixels.reserve(rects.size());
    for (const TlRect& rect : rects) {
        cairo_rectangle_int_t one;
        if (TlCanvasDetail::PixelsOf(rect, one) && (!clipped || gdk_rectangle_intersect(&one, &reach, &one)))
            pixels.push_back(one);
    }
    if (pixels.empty() && clipped) {
        // None reaches the window. One that gets as far as the native window leaves there the
        // empty update all of them would; when none does, they leave nothing.
        for (const TlRect& rect : rects) {
            cairo_rectangle_int_t one;
            if (TlCanvasDetail::PixelsOf(rect, one) && gdk_rectangle_intersect(&one, &inner, &one)) {
                pixels.push_back(one);
                break;
            }
        }
    }
    if (pixels.empty())
        return;
    cairo_region_t* region = cairo_region_create_rectangles(pixels.data(), static_cast<int>(pixels.size()));
    gtk_widget_queue_draw_region(m_area, region);
    cairo_region_destroy(region);
}

void TlCanvas::SetCursor(const TlCursor& cursor)
{
    m_cursor = cursor;
    if (GdkWindow* window = gtk_widget_get_window(m_area))
        gdk_window_set_cursor(window, cursor.GetGdkCursor());
}

int TlCanvas::GetScaleFactor() const
{
    return std::max(1, gtk_widget_get_scale_factor(m_area));
}

void TlCanvas::GrabFocus()
{
    gtk_widget_grab_focus(m_area);
}

void TlCanvas::AddOverlayWidget(GtkWidget* widget, double x, double y)
{
    // A widget that takes the focus before it has its place would scroll the canvas to its
    // origin: the scroll position stays as it was.
    m_keptScroll[0] = gtk_adjustment_get_value(m_horizontal);
    m_keptScroll[1] = gtk_adjustment_get_value(m_vertical);
    GList* held = gtk_container_get_children(GTK_CONTAINER(m_overlayHost));
    const bool hostEmpty = held == nullptr;
    g_list_free(held);
    if (hostEmpty)
        gtk_container_add(GTK_CONTAINER(m_overlayHost), widget);
    else
        gtk_overlay_add_overlay(GTK_OVERLAY(m_overlay), widget);
    MoveOverlayWidget(widget, x, y);
    gtk_widget_show_all(widget);
    if (m_keepScrollSource == 0)
        m_keepScrollSource = g_idle_add(&Signals::KeepScroll, this);
}

void TlCanvas::MoveOverlayWidget(GtkWidget* widget, double x, double y)
{
    const auto place = [](double at) { return static_cast<int>(std::lround(std::clamp(at, 0.0, 1.0e9))); };
    GtkWidget* placed = gtk_widget_get_parent(widget) == m_overlayHost ? m_overlayHost : widget;
    g_object_set_data(G_OBJECT(placed), Signals::kPlacedKey, GINT_TO_POINTER(1));
    g_object_set_data(G_OBJECT(placed), Signals::kPlaceXKey, GINT_TO_POINTER(place(x)));
    g_object_set_data(G_OBJECT(placed), Signals::kPlaceYKey, GINT_TO_POINTER(place(y)));
    gtk_widget_queue_resize(placed);
}

void TlCanvas::PlaceOverlayHostOutside()
{
    g_object_set_data(G_OBJECT(m_overlayHost), Signals::kPlacedKey, GINT_TO_POINTER(1));
    g_object_set_data(G_OBJECT(m_overlayHost), Signals::kPlaceXKey, GINT_TO_POINTER(-kOutside));
    g_object_set_data(G_OBJECT(m_overlayHost), Signals::kPlaceYKey, GINT_TO_POINTER(-kOutside));
    gtk_widget_queue_resize(m_overlayHost);
}

bool TlCanvas::GetOverlayWidgetPlace(GtkWidget* widget, double& x, double& y) const
{
    int left = 0, top = 0;
    const GtkWidget* parent = gtk_widget_get_parent(widget);
    if ((parent != m_overlay && parent != m_overlayHost) || !gtk_widget_translate_coordinates(widget, m_area, 0, 0, &left, &top))
        return false;
    x = left;
    y = top;
    return true;
}

void TlCanvas::RemoveOverlayWidget(GtkWidget* widget)
{
    if (gtk_widget_get_parent(widget) == m_overlayHost) {
        gtk_container_remove(GTK_CONTAINER(m_overlayHost), widget);
        PlaceOverlayHostOutside();
    } else if (gtk_widget_get_parent(widget) == m_overlay) {
        gtk_container_remove(GTK_CONTAINER(m_overlay), widget);
    }
}

uint32_t TlCanvas::GetPointerModifiers() const
{
    double x = 0.0, y = 0.0;
    bool held = false;
    uint32_t modifiers = 0;
    return GetPointerNow(x, y, held, modifiers) ? modifiers : 0;
}

bool TlCanvas::GetPointerNow(double& x, double& y, bool& firstButtonHeld, uint32_t& modifiers) const
{
    GdkWindow* window = gtk_widget_get_window(m_area);
    GdkDisplay* display = window != nullptr ? gdk_window_get_display(window) : nullptr;
    GdkSeat* seat = display != nullptr ? gdk_display_get_default_seat(display) : nullptr;
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr)
        return false;
    GdkModifierType state = GdkModifierType(0);
    gdk_window_get_device_position_double(window, pointer, &x, &y, &state);
    firstButtonHeld = (state & GDK_BUTTON1_MASK) != 0;
    modifiers = TlKeyMap::ModifiersFromState(static_cast<uint32_t>(state));
    return true;
}

namespace TlCanvasDragPicture {

// The PNG bytes as a picture; none when they do not decode.
GdkPixbuf* Decode(const std::vector<unsigned char>& bytes)
{
    if (bytes.empty())
        return nullptr;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr)
        return nullptr;
    GdkPixbuf* picture = nullptr;
    if (gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
        picture = gdk_pixbuf_loader_get_pixbuf(loader);
        if (picture != nullptr)
            g_object_ref(picture);
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    return picture;
}

}  // namespace TlCanvasDragPicture

uint32_t TlCanvas::RunDrag(std::vector<TlClipboardItem> items, const std::vector<unsigned char>& picture, const TlRect& place)
{
    if (items.empty() || m_dragLoop != nullptr)
        return 0;
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    for (size_t index = 0; index < items.size(); ++index)
        gtk_target_list_add(targets, gdk_atom_intern(items[index].target.c_str(), FALSE), 0, static_cast<guint>(index));
    m_dragItems = std::move(items);
    m_dragFailed = false;
    m_dragEnded = false;
    m_dragResult = 0;
    GdkEvent* event = gtk_get_current_event();
    double x = -1.0, y = -1.0;
    if (event != nullptr)
        gdk_event_get_coords(event, &x, &y);
    GdkDragContext* context = gtk_drag_begin_with_coordinates(m_area, targets, GdkDragAction(GDK_ACTION_COPY | GDK_ACTION_MOVE), 1,
                                                              event, static_cast<int>(x), static_cast<int>(y));
    gtk_target_list_unref(targets);
    if (event != nullptr)
        gdk_event_free(event);
    if (context != nullptr && !m_dragEnded) {
        if (GdkPixbuf* icon = TlCanvasDragPicture::Decode(picture)) {
            const int width = gdk_pixbuf_get_width(icon), height = gdk_pixbuf_get_height(icon);
            int hotX = width / 2, hotY = height / 2;
            if (place.width > 0.0 && place.height > 0.0) {
                hotX = static_cast<int>(std::lround(x - place.x)) + 2;
                hotY = static_cast<int>(std::lround(y - place.y)) + 2;
            }
            gtk_drag_set_icon_pixbuf(context, icon, std::clamp(hotX, 0, width), std::clamp(hotY, 0, height));
            g_object_unref(icon);
        }
    }
    // A drag that GTK ended at once (refused or cancelled from its start) has nothing to wait for.
    if (context != nullptr && !m_dragEnded) {
        // Until the drag has ended, input goes on: the drag itself runs on it.
        m_dragLoop = g_main_loop_new(nullptr, FALSE);
        g_main_loop_run(m_dragLoop);
        g_main_loop_unref(m_dragLoop);
        m_dragLoop = nullptr;
    }
    m_dragItems.clear();
    return m_dragResult;
}

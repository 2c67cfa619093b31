/*
 * Shows a thumbnail grid in a scrolled canvas and feeds it the mouse, the keys and timer ticks.
 * The canvas calls the delegate methods, which convert points and modifier flags, hand them to
 * m_matrix and queue a redraw. In the other direction the matrix reaches the canvas through
 * callbacks set in the constructor; those that capture the view are cleared in the destructor.
 * Timers and idle calls carry a plain pointer to the view, so their ids are kept in members,
 * zeroed when they end and removed before the view goes. A label edit lays one text entry over the
 * grid.
 */
#include "ThumbnailMatrixView.h"

#include "AppKit/TlCanvas.h"
#include "AppKit/TlClipboard.h"
#include "AppKit/TlKeyMap.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <cairo.h>
#include <gtk/gtk.h>

#include <cmath>

namespace ThumbnailMatrixViewInput {

// Control and Command both become kModifierControl, so Shift with Command gives kModifierShift |
// kModifierControl. Other flags are dropped, which is why ButtonPressed tests Alt on the raw
// flags.
uint32_t Modifiers(uint32_t flags)
{
    uint32_t modifiers = 0;
    if ((flags & TlKeyMap::kShiftMask) != 0)
        modifiers |= ThumbnailMatrix::kModifierShift;
    if ((flags & (TlKeyMap::kControlMask | TlKeyMap::kCommandMask)) != 0)
        modifiers |= ThumbnailMatrix::kModifierControl;
    return modifiers;
}

// The comparisons are strict, so rectangles that merely touch do not intersect: a frame from x 0
// to 100 misses a rect starting at 100.
bool Intersects(const CGRect& frame, const TlRect& rect)
{
    return frame.origin.x < rect.x + rect.width && rect.x < frame.origin.x + frame.size.width &&
           frame.origin.y < rect.y + rect.height && rect.y < frame.origin.y + frame.size.height;
}

// Where the drag picture starts, in the coordinates of the event that starts the drag: a third of
// its width left of the pointer and its bottom a third of its height below it. The canvas puts
// the picture's hot spot 2 points inside this place.
TlRect DragPicturePlace(const ThumbnailDragPicture& picture)
{
    // GTK hands out a copy of the event, or null outside event handling, so each path that got one
    // has to free it.
    GdkEvent* event = gtk_get_current_event();
    if (picture == nullptr || event == nullptr) {
        if (event != nullptr)
            gdk_event_free(event);
        return TlRect{0, 0, 0, 0};
    }
    double x = 0.0, y = 0.0;
    gdk_event_get_coords(event, &x, &y);
    gdk_event_free(event);
    const double width = cairo_image_surface_get_width(picture.get());
    const double height = cairo_image_surface_get_height(picture.get());
    // With a picture of 90 by 60 and the pointer at (200, 100) this gives x = 200 - 30 + 2 = 172
    // and y = 100 - 40 + 2 = 62. The added 2 makes up for the canvas's hot spot offset.
    return TlRect{x - std::round(width / 3) + 2, y - std::round(height * 2 / 3) + 2, width, height};
}

void OnSizeChanged(GtkRange* range, gpointer data)
{
    // The data is the view that NewSizeRow connected, so the view has to outlive the slider's
    // signals.
    static_cast<ThumbnailMatrixView*>(data)->TakeSizeFactor(gtk_range_get_value(range));
}

}  // namespace ThumbnailMatrixViewInput

ThumbnailMatrixView::ThumbnailMatrixView() : m_canvas(std::make_unique<TlCanvas>(this))
{
    // The grid's size can have changed whenever it asks to be redrawn, so the canvas learns the
    // new size before the draw is queued.
    m_matrix.m_redraw = [this] {
        const CGSize frame = m_matrix.GetFrameSize();
        m_canvas->SetContentSize(frame.width, frame.height);
        m_canvas->QueueDraw();
    };
    // The canvas scrolls to rectangles, so a square of one point stands for the place to reveal.
    m_matrix.m_autoscroll = [this](CGPoint point) { m_canvas->ScrollRectToVisible(TlRect{point.x, point.y, 1.0, 1.0}); };
    m_matrix.m_beep = [] { gdk_display_beep(gdk_display_get_default()); };
    // Must run while the event that starts the drag is being handled, because DragPicturePlace
    // reads the current event and returns an empty place without one. The bytes are moved out of
    // the list, not copied.
    m_matrix.m_startDrag = [this](std::vector<std::pair<std::string, std::vector<unsigned char>>>&& written, int, size_t,
                                  const ThumbnailDragPicture& picture) {
        std::vector<TlClipboardItem> items;
        for (auto& [target, data] : written)
            items.push_back(TlClipboardItem{target, std::move(data)});
        m_canvas->RunDrag(std::move(items), ThumbnailDragImage::EncodePng(picture), ThumbnailMatrixViewInput::DragPicturePlace(picture));
    };
    gtk_widget_set_can_focus(m_canvas->GetDrawingArea(), TRUE);
    // The grid starts at its top-left corner, which stays in sight when a scroll bar comes or goes.
    m_canvas->SetKeepsCentre(false);
}

ThumbnailMatrixView::~ThumbnailMatrixView()
{
    // The sources go first, since their callbacks would use a destroyed view. The label edit is
    // dropped without keeping its text while the canvas still exists, because ending it takes the
    // entry off the canvas. Detaching comes last, as the canvas was given this view as its
    // delegate.
    StopAutoscroll();
    if (m_fitSource != 0)
        g_source_remove(m_fitSource);
    EndLabelEdit(false);
    m_matrix.m_redraw = nullptr;
    m_matrix.m_autoscroll = nullptr;
    m_matrix.m_startDrag = nullptr;
    m_canvas->DetachDelegate();
}

GtkWidget* ThumbnailMatrixView::GetWidget() const
{
    return m_canvas->GetWidget();
}

void ThumbnailMatrixView::FitToView()
{
    const double width = m_canvas->GetViewportWidth();
    const double height = m_canvas->GetViewportHeight();
    // Before the widget is laid out the viewport has no size; the grid then keeps the visible size
    // it had. The frame is read after this step, so that it is the one for the new width.
    if (width > 0.0 && height > 0.0)
        m_matrix.SetVisibleSize(CGSizeMake(static_cast<CGFloat>(width), static_cast<CGFloat>(height)));
    const CGSize frame = m_matrix.GetFrameSize();
    m_canvas->SetContentSize(frame.width, frame.height);
    m_canvas->QueueDraw();
}

void ThumbnailMatrixView::ReloadData()
{
    m_matrix.ReloadData();
    // A grid that may not be without a selection starts on its first thumbnail.
    if (!m_matrix.AllowsEmptySelection() && m_matrix.SelectedCellIndexes().empty() &&
        m_matrix.GetDataSource() != nullptr && m_matrix.GetDataSource()->NumberOfCells(&m_matrix) > 0)
        m_matrix.SelectCell(0);
    // Comes after the selection, so that the queued draw already shows it.
    FitToView();
}

void ThumbnailMatrixView::TakeSizeFactor(double factor)
{
    m_matrix.TakeSizeFactor(factor);
    FitToView();
    // Runs last, so that the listener finds the grid already fitted. The callback may be unset.
    if (m_sizeChanged)
        m_sizeChanged();
}

// The row is returned with a floating reference, which the container it is packed into takes over.
GtkWidget* ThumbnailMatrixView::NewSizeRow(const std::string& label)
{
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    if (!label.empty())
        gtk_box_pack_start(GTK_BOX(row), gtk_label_new(label.c_str()), FALSE, FALSE, 0);
    GtkWidget* slider = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0.0, 1.0, 0.05);
    gtk_widget_set_name(slider, "ThumbnailSize");
    gtk_scale_set_draw_value(GTK_SCALE(slider), FALSE);
    gtk_widget_set_size_request(slider, 140, -1);
    // Set before the signal is connected; otherwise building the row would already call
    // TakeSizeFactor and m_sizeChanged.
    gtk_range_set_value(GTK_RANGE(slider), m_matrix.GetSizeFactor());
    g_signal_connect(slider, "value-changed", G_CALLBACK(ThumbnailMatrixViewInput::OnSizeChanged), this);
    gtk_box_pack_end(GTK_BOX(row), slider, FALSE, FALSE, 0);
    return row;
}

void ThumbnailMatrixView::DrawCanvas(cairo_t* cr, const std::vector<TlRect>& rects, int scale)
{
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);
    // Draws through the same cairo surface, so the band below, drawn after the cells, lies on top
    // of them. Without a context the canvas stays white.
    CGContextRef cg = CGContextCreateWithCairo(cr, static_cast<CGFloat>(scale));
    if (cg == nullptr)
        return;
    for (int i = 0; i < m_matrix.GetCellCount(); ++i) {
        const CGRect frame = m_matrix.GetCellFrame(i);
        // An empty list of rectangles means the whole canvas, so each cell is drawn; otherwise a
        // cell needs to meet at least one of them.
        bool visible = rects.empty();
        for (const TlRect& rect : rects)
            visible = visible || ThumbnailMatrixViewInput::Intersects(frame, rect);
        if (visible)
            m_matrix.GetCell(i).Draw(cg, frame, m_matrix.IsSelected(i));
    }
    CGContextRelease(cg);
    const CGRect band = m_matrix.GetDragSelectRect();
    // A band dragged straight sideways, say 40 by 0, still shows as a line. The half point offset
    // centres the 1 point outline: at x 10 it runs along 10.5 and covers 10 to 11. The fill keeps
    // the path for the stroke that follows.
    if (band.size.width > 0 || band.size.height > 0) {
        // Filled half transparent when it has an area, always outlined in the full colour.
        cairo_rectangle(cr, band.origin.x + 0.5, band.origin.y + 0.5, band.size.width, band.size.height);
        if (band.size.width > 0 && band.size.height > 0) {
            cairo_set_source_rgba(cr, 0.2, 0.4, 0.8, 0.5);
            cairo_fill_preserve(cr);
        }
        cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
}

void ThumbnailMatrixView::ButtonPressed(int button, double x, double y, int clicks, uint32_t modifiers)
{
    // An open edit is kept before the click is looked at, so the grid already has the new label
    // when the press is handled. Buttons other than 1 and 3 do no more than this, take the focus
    // and redraw.
    EndLabelEdit(true);
    m_canvas->GrabFocus();
    const CGPoint point = CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y));
    if (button == 1) {
        // Alt and a click on a label edits it.
        const int label = m_matrix.LabelEditCellAt(point, (modifiers & TlKeyMap::kAlternateMask) != 0);
        // A press that opens a label never reaches MouseDown, so it does not act on the cell as an
        // ordinary click.
        if (label >= 0) {
            BeginLabelEdit(label);
            return;
        }
    }
    if (button == 3)
        m_matrix.RightMouseDown(point);
    else if (button == 1)
        m_matrix.MouseDown(point, ThumbnailMatrixViewInput::Modifiers(modifiers), clicks);
    m_canvas->QueueDraw();
}

void ThumbnailMatrixView::ButtonReleased(int button, double x, double y, uint32_t)
{
    if (button != 1)
        return;
    m_matrix.MouseUp(CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y)));
    // Removes the timer at once instead of leaving it to notice the release at its next tick.
    StopAutoscroll();
    m_canvas->QueueDraw();
}

void ThumbnailMatrixView::PointerMoved(double x, double y, bool buttonDown, uint32_t)
{
    if (!buttonDown)
        return;
    m_matrix.MouseDragged(CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y)));
    // A pointer held still sends no more motion events, so a timer carries the scrolling on ten
    // times a second. The id test keeps further moves from starting a second one.
    if (m_matrix.IsAutoscrolling() && m_autoscrollSource == 0)
        m_autoscrollSource = g_timeout_add(100, &ThumbnailMatrixView::OnAutoscrollTick, this);
    m_canvas->QueueDraw();
}

int ThumbnailMatrixView::OnAutoscrollTick(void* data)
{
    auto* view = static_cast<ThumbnailMatrixView*>(data);
    double x = 0.0, y = 0.0;
    bool held = false;
    uint32_t modifiers = 0;
    // A release the grid never saw (the pointer grabbed elsewhere) ends the band's scrolling too.
    if (!view->m_matrix.IsAutoscrolling() || !view->m_canvas->GetPointerNow(x, y, held, modifiers) || !held) {
        // Returning G_SOURCE_REMOVE destroys the source, so its id is forgotten here;
        // StopAutoscroll would otherwise remove an id that no longer exists.
        view->m_autoscrollSource = 0;
        return G_SOURCE_REMOVE;
    }
    // Uses the pointer's place as just asked for, not that of the last motion event.
    view->m_matrix.DoTimedAutoscroll(CGPointMake(static_cast<CGFloat>(x), static_cast<CGFloat>(y)));
    view->m_canvas->QueueDraw();
    return G_SOURCE_CONTINUE;
}

void ThumbnailMatrixView::StopAutoscroll()
{
    // Zero means no timer, so this may be called at any time and more than once.
    if (m_autoscrollSource != 0)
        g_source_remove(m_autoscrollSource);
    m_autoscrollSource = 0;
}

bool ThumbnailMatrixView::Copy()
{
    std::vector<std::pair<std::string, std::vector<unsigned char>>> written;
    if (!m_matrix.Copy(written))
        return false;
    std::vector<TlClipboardItem> items;
    for (auto& [target, data] : written)
        items.push_back(TlClipboardItem{target, std::move(data)});
    // The result is the clipboard's own, so Copy can also return false after the grid has supplied
    // data.
    return TlClipboard::GetDefault()->Offer(std::move(items));
}

void ThumbnailMatrixView::BeginLabelEdit(int index)
{
    // Comes before the range check: an index out of range still ends and keeps an edit that is
    // open.
    EndLabelEdit(true);
    if (index < 0 || index >= m_matrix.GetCellCount())
        return;
    const CGRect rect = m_matrix.LabelEditRect(index);
    const CGRect frame = m_matrix.GetCellFrame(index);
    m_labelCell = index;
    m_labelEditor = gtk_entry_new();
    // Takes a reference of the view's own, so the entry outlives its removal from the canvas until
    // EndLabelEdit lets it go.
    g_object_ref_sink(m_labelEditor);
    gtk_widget_set_name(m_labelEditor, "ThumbnailLabelEditor");
    gtk_entry_set_text(GTK_ENTRY(m_labelEditor), m_matrix.GetCell(index).GetLabel().GetUTF8().c_str());
    gtk_entry_set_alignment(GTK_ENTRY(m_labelEditor), 0.5f);
    // As wide as the cell, over the label.
    gtk_widget_set_size_request(m_labelEditor, static_cast<int>(frame.size.width), -1);
    g_signal_connect(m_labelEditor, "activate", G_CALLBACK(&ThumbnailMatrixView::OnLabelActivate), this);
    g_signal_connect(m_labelEditor, "key-press-event", G_CALLBACK(&ThumbnailMatrixView::OnLabelKey), this);
    m_canvas->AddOverlayWidget(m_labelEditor, frame.origin.x, rect.origin.y);
    gtk_widget_show(m_labelEditor);
    // Once the click that started the edit is over: the canvas takes the focus at each press.
    m_labelFocusSource = g_idle_add(&ThumbnailMatrixView::OnFocusLabelEditor, this);
}

int ThumbnailMatrixView::OnFocusLabelEditor(void* data)
{
    auto* view = static_cast<ThumbnailMatrixView*>(data);
    // This call runs once, so its id is cleared before anything else; EndLabelEdit must not remove
    // it afterwards. The whole text is selected, so typing replaces the label.
    view->m_labelFocusSource = 0;
    if (view->m_labelEditor != nullptr) {
        gtk_widget_grab_focus(view->m_labelEditor);
        gtk_editable_select_region(GTK_EDITABLE(view->m_labelEditor), 0, -1);
    }
    return G_SOURCE_REMOVE;
}

void ThumbnailMatrixView::EndLabelEdit(bool keep)
{
    if (m_labelEditor == nullptr)
        return;
    if (m_labelFocusSource != 0)
        g_source_remove(m_labelFocusSource);
    m_labelFocusSource = 0;
    GtkWidget* editor = m_labelEditor;
    const int index = m_labelCell;
    // The members are cleared before anything that can call back, so a nested call finds no editor
    // and returns. The local copies carry on: the text is read from the entry before it is removed
    // and released.
    m_labelEditor = nullptr;
    m_labelCell = -1;
    g_signal_handlers_disconnect_by_data(editor, this);
    if (keep)
        m_matrix.SetCellLabel(index, CString(gtk_entry_get_text(GTK_ENTRY(editor))));
    m_canvas->RemoveOverlayWidget(editor);
    g_object_unref(editor);
    m_canvas->QueueDraw();
}

void ThumbnailMatrixView::OnLabelActivate(GtkWidget*, void* data)
{
    auto* view = static_cast<ThumbnailMatrixView*>(data);
    // The entry is removed during its own signal; GObject holds a reference to it until the
    // emission ends. The focus then goes back to the canvas, so that keys reach the grid again.
    view->EndLabelEdit(true);
    view->m_canvas->GrabFocus();
}

int ThumbnailMatrixView::OnLabelKey(GtkWidget*, void* event, void* data)
{
    auto* view = static_cast<ThumbnailMatrixView*>(data);
    // FALSE lets the entry handle the key itself; TRUE for Escape stops it there.
    if (static_cast<GdkEventKey*>(event)->keyval != GDK_KEY_Escape)
        return FALSE;
    view->EndLabelEdit(false);
    view->m_canvas->GrabFocus();
    return TRUE;
}

bool ThumbnailMatrixView::KeyPressed(uint16_t key, uint32_t modifiers)
{
    if ((key == u'c' || key == u'C') && (modifiers & (TlKeyMap::kControlMask | TlKeyMap::kCommandMask)) != 0)
        return Copy();
    // No more than a starting value: each case below replaces it and the default returns, so the
    // grid is never sent kKeyOther from here. An unmapped key returns false and stays free for
    // others.
    uint16_t mapped = ThumbnailMatrix::kKeyOther;
    switch (key) {
    case TlKeyMap::kLeftArrow:
        mapped = ThumbnailMatrix::kKeyLeft;
        break;
    case TlKeyMap::kRightArrow:
        mapped = ThumbnailMatrix::kKeyRight;
        break;
    case TlKeyMap::kUpArrow:
        mapped = ThumbnailMatrix::kKeyUp;
        break;
    case TlKeyMap::kDownArrow:
        mapped = ThumbnailMatrix::kKeyDown;
        break;
    case TlKeyMap::kBackspace:
    case TlKeyMap::kDeleteForward:
        mapped = ThumbnailMatrix::kKeyDelete;
        break;
    default:
        return false;
    }
    const bool taken = m_matrix.KeyDown(mapped, ThumbnailMatrixViewInput::Modifiers(modifiers));
    m_canvas->QueueDraw();
    return taken;
}

void ThumbnailMatrixView::VisibleAreaChanged()
{
    // Several changes before the idle call runs lead to a single fit. The priority is above that
    // of GTK's redraws, so the fit comes ahead of them.
    if (m_fitSource == 0)
        m_fitSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE, &ThumbnailMatrixView::OnFitToView, this, nullptr);
}

int ThumbnailMatrixView::OnFitToView(void* data)
{
    auto* view = static_cast<ThumbnailMatrixView*>(data);
    // Cleared before the fit, so that a change of the viewport which the fit itself causes can
    // schedule another.
    view->m_fitSource = 0;
    view->FitToView();
    return G_SOURCE_REMOVE;
}

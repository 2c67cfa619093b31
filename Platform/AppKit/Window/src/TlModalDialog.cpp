/*
 * Keeps dialogs within the work area of a monitor, less a margin. FitOnScreen sets the size before
 * a dialog is shown and connects OnSizeAllocate, which catches later growth and leaves the
 * correction to ShrinkToWorkArea in an idle call. File choosers restore their size from GTK's
 * settings, so PrepareFileChooser adjusts the stored size and should run before the chooser is
 * created.
 */
#include "AppKit/TlModalDialog.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace TlModalDialogDetail {

// The work area of the parent's monitor, else of the first monitor.
bool WorkAreaOf(GdkDisplay* display, GtkWindow* parent, GdkRectangle& area)
{
    GdkMonitor* monitor = nullptr;
    // A parent not yet realised has no GdkWindow to locate a monitor by.
    if (parent != nullptr && gtk_widget_get_window(GTK_WIDGET(parent)) != nullptr)
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(GTK_WIDGET(parent)));
    if (monitor == nullptr)
        monitor = gdk_display_get_primary_monitor(display);
    // Some displays name no primary monitor, so the first in the list stands in.
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr)
        return false;
    gdk_monitor_get_workarea(monitor, &area);
    return true;
}

bool WorkArea(GtkWindow* window, GdkRectangle& area)
{
    return WorkAreaOf(gtk_widget_get_display(GTK_WIDGET(window)), gtk_window_get_transient_for(window), area);
}

constexpr int kFirstFileChooserWidth = 800;
constexpr int kFirstFileChooserHeight = 600;

// The margin counts on both sides: with a margin of 20, a length of 1000 leaves 960. The result is
// at least 1, as a window size must be positive.
int Limit(int length)
{
    return std::max(length - 2 * TlModalDialog::kScreenMargin, 1);
}

// The file chooser keeps its size in GTK's settings as it changes and sizes itself again from
// there: the smaller size goes there too.
// A size none is kept yet (the first file chooser the user sees): GTK's own guess fills small
// screens.
void KeepFileChooserSize(int width, int height, bool onlyWhenUnsetOrLarger)
{
    static const char* const kSchema = "org.gtk.Settings.FileChooser";
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    GSettingsSchema* schema = source != nullptr ? g_settings_schema_source_lookup(source, kSchema, TRUE) : nullptr;
    // g_settings_new ends the program when a schema is not installed, hence the lookup first; the
    // key is checked for a like reason.
    if (schema == nullptr)
        return;
    if (g_settings_schema_has_key(schema, "window-size")) {
        GSettings* settings = g_settings_new(kSchema);
        int keptWidth = 0;
        int keptHeight = 0;
        g_settings_get(settings, "window-size", "(ii)", &keptWidth, &keptHeight);
        // With limits of 1200 by 900, a kept size of 1500 by 700 becomes 1200 by 700. With no size
        // kept, the same limits give 800 by 600. When the flag is false, the given size is stored
        // as it is.
        if (keptWidth > 0 && keptHeight > 0 && onlyWhenUnsetOrLarger) {
            width = std::min(width, keptWidth);
            height = std::min(height, keptHeight);
        } else if (onlyWhenUnsetOrLarger) {
            width = std::min(width, kFirstFileChooserWidth);
            height = std::min(height, kFirstFileChooserHeight);
        }
        if (width != keptWidth || height != keptHeight)
            g_settings_set(settings, "window-size", "(ii)", width, height);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
}

// Makes the window fit and centres it; false once it fits.
gboolean ShrinkToWorkArea(gpointer data)
{
    GtkWindow* window = GTK_WINDOW(data);
    // Cleared before any return, so the next allocation that is too large can schedule another
    // call.
    g_object_set_data(G_OBJECT(window), "TlModalDialogShrinking", nullptr);
    GdkRectangle area;
    // The window may have been hidden between the scheduling and this call.
    if (!gtk_widget_get_visible(GTK_WIDGET(window)) || !WorkArea(window, area))
        return G_SOURCE_REMOVE;
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    if (width <= Limit(area.width) && height <= Limit(area.height))
        return G_SOURCE_REMOVE;
    width = std::min(width, Limit(area.width));
    height = std::min(height, Limit(area.height));
    if (GTK_IS_FILE_CHOOSER_DIALOG(window))
        KeepFileChooserSize(width, height, false);
    gtk_window_resize(window, width, height);
    // Half the space left goes on each side: a width of 1000 in an area 1920 wide starts 460 from
    // its left edge.
    gtk_window_move(window, area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
    return G_SOURCE_REMOVE;
}

// Some dialogs (the file chooser) size themselves again once shown: each time the window grows
// past the work area it is made smaller and centred again, once the allocation is over.
void OnSizeAllocate(GtkWidget* widget, GdkRectangle*, gpointer)
{
    GtkWindow* window = GTK_WINDOW(widget);
    GdkRectangle area;
    if (g_object_get_data(G_OBJECT(window), "TlModalDialogShrinking") != nullptr || !WorkArea(window, area))
        return;
    int width = 0;
    int height = 0;
    gtk_window_get_size(window, &width, &height);
    if (width <= Limit(area.width) && height <= Limit(area.height))
        return;
    // Marks a call as pending, so a burst of allocations schedules only one. The reference passed
    // along keeps the window alive until it has run.
    g_object_set_data(G_OBJECT(window), "TlModalDialogShrinking", window);
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &ShrinkToWorkArea, g_object_ref(window), g_object_unref);
}

}  // namespace TlModalDialogDetail

void TlModalDialog::PrepareFileChooser(GtkWindow* parent)
{
    GdkDisplay* display = parent != nullptr ? gtk_widget_get_display(GTK_WIDGET(parent)) : gdk_display_get_default();
    GdkRectangle area;
    if (display != nullptr && TlModalDialogDetail::WorkAreaOf(display, parent, area))
        TlModalDialogDetail::KeepFileChooserSize(TlModalDialogDetail::Limit(area.width), TlModalDialogDetail::Limit(area.height), true);
}

// Returns the response of gtk_dialog_run, which leaves the dialog undestroyed; that remains with
// the caller.
int TlModalDialog::Run(GtkDialog* dialog)
{
    FitOnScreen(GTK_WINDOW(dialog));
    return gtk_dialog_run(dialog);
}

void TlModalDialog::FitOnScreen(GtkWindow* window)
{
    GtkWidget* widget = GTK_WIDGET(window);
    GtkWindow* parent = gtk_window_get_transient_for(window);
    gtk_window_set_position(window, parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    // The mark on the window keeps repeated calls from connecting the handler twice.
    if (g_object_get_data(G_OBJECT(window), "TlModalDialogFits") == nullptr) {
        g_object_set_data(G_OBJECT(window), "TlModalDialogFits", window);
        g_signal_connect_after(window, "size-allocate", G_CALLBACK(TlModalDialogDetail::OnSizeAllocate), nullptr);
    }
    GdkRectangle area;
    if (!TlModalDialogDetail::WorkArea(window, area))
        return;
    const int widthLimit = TlModalDialogDetail::Limit(area.width);
    const int heightLimit = TlModalDialogDetail::Limit(area.height);
    gtk_widget_realize(widget);
    GtkRequisition minimum;
    GtkRequisition natural;
    gtk_widget_get_preferred_size(widget, &minimum, &natural);
    int width = 0;
    int height = 0;
    gtk_window_get_default_size(window, &width, &height);
    // GTK reports -1 for a default size that was never set; the natural size then shows how large
    // the window would open.
    if (width <= 0)
        width = natural.width;
    if (height <= 0)
        height = natural.height;
    if (width <= widthLimit && height <= heightLimit)
        return;
    // The minimum wins over the limit, as GTK cannot go below it. With limits of 1200 by 900, a
    // natural size of 1400 by 500 becomes 1200 by 500, but a minimum width of 1250 would give
    // 1250.
    width = std::max(std::min(width, widthLimit), minimum.width);
    height = std::max(std::min(height, heightLimit), minimum.height);
    gtk_window_set_default_size(window, width, height);
}

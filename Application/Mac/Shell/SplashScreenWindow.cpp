/*
 * Builds the splash content, paints a panel to its measured size and later fades the window out.
 * Show starts two callbacks that hold a raw pointer to the object: a map-event hook that raises
 * the window, and a chain of one-shot timers that lowers the shared alpha. Both end when the fade
 * finishes or the object is destroyed.
 */
#include "SplashScreenWindow.h"

#include "OktResources.h"

#include <gtk/gtk.h>

#include <cmath>

namespace SplashScreenWindowDetail {

// The arcs run clockwise from the top right corner and cairo joins them with straight edges; the
// new sub-path keeps a line from an earlier point out of the outline.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

}  // namespace SplashScreenWindowDetail

float SplashScreenWindow::s_alpha = 1.0f;

SplashScreenWindow::SplashScreenWindow(const std::string& name, const std::string& version)
    : m_window(0, 0, true)
{
    GtkWindow* window = GTK_WINDOW(m_window.GetWindow());
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 32);
    const std::string icon = OktResources::Path("ThoughtLoom-256", "png", "Images");
    if (!icon.empty()) {
        if (GdkPixbuf* picture = gdk_pixbuf_new_from_file_at_size(icon.c_str(), 128, 128, nullptr)) {
            gtk_box_pack_start(GTK_BOX(box), gtk_image_new_from_pixbuf(picture), FALSE, FALSE, 0);
            g_object_unref(picture);
        }
    }
    GtkWidget* title = gtk_label_new(nullptr);
    // Escaping keeps a character such as & or < in the name from being read as markup.
    gchar* markup = g_markup_printf_escaped("<span size=\"xx-large\" weight=\"bold\">%s</span>", name.c_str());
    gtk_label_set_markup(GTK_LABEL(title), markup);
    g_free(markup);
    gtk_box_pack_start(GTK_BOX(box), title, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new(version.c_str()), FALSE, FALSE, 0);
    // A hidden widget asks for no room, so the content is shown and added before MakeBackground
    // measures the window.
    gtk_widget_show_all(box);
    gtk_container_add(GTK_CONTAINER(window), box);
    MakeBackground();
}

SplashScreenWindow::~SplashScreenWindow()
{
    // The timer and the hook both carry this pointer, so neither may outlive the object.
    if (m_timer != 0)
        g_source_remove(m_timer);
    KeepInFront(false);
}

void SplashScreenWindow::KeepInFront(bool keep)
{
    const guint mapped = g_signal_lookup("map-event", GTK_TYPE_WIDGET);
    // The hook sees the map-event of every widget, not of one instance. A nonzero id means it is
    // installed, so repeated calls neither add a second hook nor remove one twice.
    if (keep && m_mapHook == 0)
        m_mapHook = g_signal_add_emission_hook(mapped, 0, &SplashScreenWindow::OnWindowMapped, this, nullptr);
    else if (!keep && m_mapHook != 0) {
        g_signal_remove_emission_hook(mapped, m_mapHook);
        m_mapHook = 0;
    }
}

int SplashScreenWindow::OnWindowMapped(GSignalInvocationHint*, unsigned count, const GValue* values, void* window)
{
    // A window mapped later lies above it: without a window manager that keeps a splash window
    // up, it is raised again.
    auto* splash = static_cast<SplashScreenWindow*>(window);
    GtkWidget* widget = count > 0 ? GTK_WIDGET(g_value_get_object(&values[0])) : nullptr;
    GtkWidget* shown = splash->m_window.GetWindow();
    if (widget != nullptr && widget != shown && gtk_widget_is_toplevel(widget) && gtk_widget_get_mapped(shown))
        gdk_window_raise(gtk_widget_get_window(shown));
    // TRUE keeps the hook installed for the next window.
    return TRUE;
}

void SplashScreenWindow::MakeBackground()
{
    using SplashScreenWindowDetail::RoundedRect;
    GtkRequisition size{};
    gtk_widget_get_preferred_size(m_window.GetWindow(), nullptr, &size);
    if (size.width <= 0 || size.height <= 0)
        return;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    cairo_t* cr = cairo_create(picture);
    double inset = 0.0, radius = 0.0;
    if (m_window.IsTransparent()) {
        inset = kShadowWidth;
        radius = kCornerRadius;
        // A shadow that thins out towards the window's edge, a little lower than the panel.
        for (int ring = kShadowWidth; ring > 0; --ring) {
            // The spread grows from 0 to 7 and the rings overlap, so the black adds up to about
            // 25% beside the panel and thins to 3.5% in the outermost ring. Only the top edge is
            // moved down by 2: at spread 7 the ring runs from y = 3 to height - 1.
            const double spread = kShadowWidth - ring;
            RoundedRect(cr, inset - spread, inset - spread + 2.0, size.width - 2.0 * (inset - spread),
                        size.height - 2.0 * (inset - spread) - 2.0, radius + spread);
            cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.035);
            cairo_fill(cr);
        }
    }
    const double width = size.width - 2.0 * inset, height = size.height - 2.0 * inset;
    // The half-pixel offset centres the one-pixel border on a pixel row, so it is drawn sharp.
    if (radius > 0.0)
        RoundedRect(cr, inset + 0.5, inset + 0.5, width - 1.0, height - 1.0, radius);
    else
        cairo_rectangle(cr, 0.5, 0.5, width - 1.0, height - 1.0);
    cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.72, 0.72, 0.72);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_destroy(cr);
    m_window.GetView().SetBackgroundImage(picture);
    cairo_surface_destroy(picture);
}

void SplashScreenWindow::Show()
{
    GtkWidget* window = m_window.GetWindow();
    gtk_widget_realize(window);
    // Clicks go through to the window underneath.
    cairo_region_t* none = cairo_region_create();
    // An empty region takes no input, whereas a null one would remove the shape and let the window
    // take clicks again.
    gtk_widget_input_shape_combine_region(window, none);
    cairo_region_destroy(none);
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    KeepInFront(true);
    AddSplashFadeTimer(kFirstFadeMilliseconds);
}

bool SplashScreenWindow::IsVisible() const
{
    return gtk_widget_get_visible(m_window.GetWindow());
}

bool SplashScreenWindow::FadeSplashScreen()
{
    // From 1.0, nine steps leave about 0.1; the tenth lands just below zero through float rounding
    // and hides the window.
    s_alpha -= 0.1f;
    if (s_alpha > 0) {
        gtk_widget_set_opacity(m_window.GetWindow(), s_alpha);
        return true;
    }
    gtk_widget_hide(m_window.GetWindow());
    KeepInFront(false);
    return false;
}

void SplashScreenWindow::AddSplashFadeTimer(unsigned milliseconds)
{
    // Modal dialogs run nested main loops of the same context, so the fade goes on under them.
    m_timer = g_timeout_add(milliseconds, &SplashScreenWindow::OnFadeTimer, this);
}

int SplashScreenWindow::OnFadeTimer(void* window)
{
    auto* splash = static_cast<SplashScreenWindow*>(window);
    // This source is removed on return, so its id is cleared first and the destructor finds no
    // stale one. Each step arms a new timer because the delay changes from 1000 to 50 ms.
    splash->m_timer = 0;
    if (splash->FadeSplashScreen())
        splash->AddSplashFadeTimer(kFadeStepMilliseconds);
    return G_SOURCE_REMOVE;
}

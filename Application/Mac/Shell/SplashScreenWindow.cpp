#include "SplashScreenWindow.h"

#include "OktResources.h"

#include <gtk/gtk.h>

float SplashScreenWindow::s_alpha = 1.0f;

SplashScreenWindow::SplashScreenWindow(const std::string& name, const std::string& version)
    : m_window(gtk_window_new(GTK_WINDOW_POPUP))
{
    GtkWindow* window = GTK_WINDOW(m_window);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    gtk_window_set_keep_above(window, TRUE);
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
    gchar* markup = g_markup_printf_escaped("<span size=\"xx-large\" weight=\"bold\">%s</span>", name.c_str());
    gtk_label_set_markup(GTK_LABEL(title), markup);
    g_free(markup);
    gtk_box_pack_start(GTK_BOX(box), title, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new(version.c_str()), FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_window), box);
}

SplashScreenWindow::~SplashScreenWindow()
{
    if (m_timer != 0)
        g_source_remove(m_timer);
    gtk_widget_destroy(m_window);
}

void SplashScreenWindow::Show()
{
    gtk_widget_realize(m_window);
    // Clicks go through to the window underneath.
    cairo_region_t* none = cairo_region_create();
    gtk_widget_input_shape_combine_region(m_window, none);
    cairo_region_destroy(none);
    gtk_widget_show_all(m_window);
    gtk_window_present(GTK_WINDOW(m_window));
    AddSplashFadeTimer(kFirstFadeMilliseconds);
}

bool SplashScreenWindow::IsVisible() const
{
    return gtk_widget_get_visible(m_window);
}

bool SplashScreenWindow::FadeSplashScreen()
{
    s_alpha -= 0.1f;
    if (s_alpha > 0) {
        gtk_widget_set_opacity(m_window, s_alpha);
        return true;
    }
    gtk_widget_hide(m_window);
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
    splash->m_timer = 0;
    if (splash->FadeSplashScreen())
        splash->AddSplashFadeTimer(kFadeStepMilliseconds);
    return G_SOURCE_REMOVE;
}

/*
 * Shows the program's about box through a GTK about dialog that is built once and then reused. The
 * first ShowPanel creates the dialog, fills it from the strings given to the constructor and hooks
 * up closing; later calls only set the parent and position again and present it. Both ways of
 * closing hide the window, so m_window stays valid until the destructor destroys it.
 */
#include "OktAboutPanelController.h"

#include "CString.h"
#include "OktResources.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <utility>

namespace OktAboutPanelDetail {

// Closing hides the panel; it is shown again as it was.
void OnResponse(GtkDialog* dialog, int, gpointer)
{
    gtk_widget_hide(GTK_WIDGET(dialog));
}

}  // namespace OktAboutPanelDetail

OktAboutPanelController::OktAboutPanelController(std::string name, std::string version, std::string copyright)
    : m_name(std::move(name)), m_version(std::move(version)), m_copyright(std::move(copyright))
{
}

OktAboutPanelController::~OktAboutPanelController()
{
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

void OktAboutPanelController::ShowPanel(GtkWindow* parent)
{
    if (m_window == nullptr) {
        GtkAboutDialog* about = GTK_ABOUT_DIALOG(gtk_about_dialog_new());
        m_window = GTK_WIDGET(about);
        gtk_about_dialog_set_program_name(about, m_name.c_str());
        CString title;
        title.Format(CString::StringFromResource(CFSTR("IDS_ABOUT_TITLE")), CString(m_name.c_str()).GetNativeString());
        gtk_window_set_title(GTK_WINDOW(about), title.GetUTF8().c_str());
        gtk_about_dialog_set_version(about, m_version.c_str());
        gtk_about_dialog_set_copyright(about, m_copyright.c_str());
        const std::string icon = OktResources::Path("ThoughtLoom-256", "png", "Images");
        // Without an icon path or a loadable picture no logo is set. The dialog takes its own
        // reference to the pixbuf, so the one made here is released.
        if (GdkPixbuf* logo = icon.empty() ? nullptr : gdk_pixbuf_new_from_file_at_size(icon.c_str(), 96, 96, nullptr)) {
            gtk_about_dialog_set_logo(about, logo);
            g_object_unref(logo);
        }
        g_signal_connect(about, "response", G_CALLBACK(OktAboutPanelDetail::OnResponse), nullptr);
        // gtk_widget_hide_on_delete returns TRUE, which stops GTK from destroying the window;
        // otherwise m_window would be left pointing at a freed widget.
        g_signal_connect(about, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    }
    gtk_window_set_transient_for(GTK_WINDOW(m_window), parent);
    gtk_window_set_position(GTK_WINDOW(m_window), parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_present(GTK_WINDOW(m_window));
}

void OktAboutPanelController::HidePanel()
{
    if (m_window != nullptr)
        gtk_widget_hide(m_window);
}

bool OktAboutPanelController::IsVisible() const
{
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

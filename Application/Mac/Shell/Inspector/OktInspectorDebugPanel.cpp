/*
 * Shows a live text dump of a selection proxy in a utility window. While the window is up, a timer
 * calls Refresh, which asks the two callbacks for the current proxy and document name, lets
 * Describe build the text and puts it in the label. Because the callbacks are asked anew each
 * time, the panel follows a change of proxy without being told. Show starts the timer and the
 * "hide" handler stops it, with m_timer at 0 meaning that none runs.
 */
#include "OktInspectorDebugPanel.h"

#include "OktProxyValue.h"
#include "OktSelectionProxy.h"

#include <AppKit/TlWindow.h>
#include <gtk/gtk.h>

#include <string>

namespace {

const char* DebugPanelYesNo(bool value)
{
    return value ? "yes" : "no";
}

}  // namespace

OktInspectorDebugPanel::OktInspectorDebugPanel(std::function<OktSelectionProxy*()> proxy, std::function<std::string()> documentName)
    : m_proxy(std::move(proxy)), m_documentName(std::move(documentName))
{
    m_panel = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(m_panel), "Inspector Debug Information");
    gtk_window_set_type_hint(GTK_WINDOW(m_panel), GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_panel), TRUE);
    gtk_window_set_default_size(GTK_WINDOW(m_panel), 560, 560);
    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    m_text = gtk_label_new("");
    gtk_widget_set_name(m_text, "debug-info-text");
    gtk_label_set_selectable(GTK_LABEL(m_text), TRUE);
    gtk_label_set_xalign(GTK_LABEL(m_text), 0);
    gtk_label_set_yalign(GTK_LABEL(m_text), 0);
    gtk_widget_set_margin_start(m_text, 8);
    gtk_widget_set_margin_end(m_text, 8);
    gtk_widget_set_margin_top(m_text, 8);
    gtk_widget_set_margin_bottom(m_text, 8);
    gtk_container_add(GTK_CONTAINER(scroller), m_text);
    gtk_container_add(GTK_CONTAINER(m_panel), scroller);
    // However it is hidden, it stops reading.
    g_signal_connect(m_panel, "hide", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         auto* self = static_cast<OktInspectorDebugPanel*>(data);
                         if (self->m_timer != 0)
                             g_source_remove(self->m_timer);
                         // Back to 0 so that the next Show starts a new timer and the destructor
                         // does not remove this one a second time.
                         self->m_timer = 0;
                     }),
                     this);
    // Closing only hides it.
    g_signal_connect(m_panel, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         static_cast<OktInspectorDebugPanel*>(self)->Hide();
                         // TRUE keeps GTK from destroying the window, which would leave m_panel
                         // and m_text dangling for the next Show.
                         return TRUE;
                     }),
                     this);
}

OktInspectorDebugPanel::~OktInspectorDebugPanel()
{
    if (m_timer != 0)
        g_source_remove(m_timer);
    // Both handlers were connected with this as data, so one call drops them. It comes before the
    // destroy, so that tearing down the window cannot call back into this object; the timer is
    // therefore removed above by hand.
    g_signal_handlers_disconnect_by_data(m_panel, this);
    gtk_widget_destroy(m_panel);
}

std::string OktInspectorDebugPanel::Describe(const OktSelectionProxy& proxy, const std::string& documentName)
{
    std::string text = "Document: " + (documentName.empty() ? std::string("none (proxy of last resort)") : documentName) + "\n";
    text += std::string("Gathering enabled: ") + DebugPanelYesNo(proxy.IsEnabled()) + "    Listeners: " +
            std::to_string(OktSelectionProxy::ListenerCount()) + "\n";
    text += std::string("Update queued: ") + DebugPanelYesNo(proxy.IsUpdateScheduled()) + "    Pass in progress: " +
            DebugPanelYesNo(proxy.IsPassInProgress()) + "    Rubber-band timer: " + DebugPanelYesNo(proxy.HasContinuationTimer()) + "\n";
    text += "Last pass: " + std::to_string(proxy.GetTopicCount()) + " topics, " + std::to_string(proxy.GetRelationshipCount()) +
            " relationships, " + std::to_string(proxy.GetBoundaryCount()) + " boundaries\n\nMembers:\n";
    // MemberKey and GetStoredValue share one index, from 0 to kMemberCount - 1, so each name
    // stands beside its own value.
    for (int member = 0; member < OktSelectionProxy::kMemberCount; ++member)
        text += std::string("  ") + OktSelectionProxy::MemberKey(member) + " = " + OktProxyValues::Describe(proxy.GetStoredValue(member)) + "\n";
    return text;
}

bool OktInspectorDebugPanel::IsVisible() const
{
    return gtk_widget_get_visible(m_panel);
}

void OktInspectorDebugPanel::Show()
{
    // Filled before it appears, since the timer's first reading comes only 250 ms later.
    Refresh();
    TlWindow::KeepWithinWorkArea(GTK_WINDOW(m_panel));
    gtk_widget_show_all(m_panel);
    gtk_window_present(GTK_WINDOW(m_panel));
    // Show may be called while the panel is already up. A second timer would overwrite the id of
    // the first, which could then no longer be removed.
    if (m_timer == 0)
        m_timer = g_timeout_add(250, +[](gpointer self) -> gboolean {
            static_cast<OktInspectorDebugPanel*>(self)->Refresh();
            return G_SOURCE_CONTINUE;
        },
                                this);
}

void OktInspectorDebugPanel::Hide()
{
    // The timer is stopped by the "hide" handler, not here.
    gtk_widget_hide(m_panel);
}

std::string OktInspectorDebugPanel::Refresh()
{
    OktSelectionProxy* proxy = m_proxy();
    // Without a proxy the text is empty and the document name is not asked for.
    const std::string text = proxy != nullptr ? Describe(*proxy, m_documentName()) : std::string();
    // Set only when it changed, so that a selection in it stays.
    if (text != gtk_label_get_text(GTK_LABEL(m_text)))
        gtk_label_set_text(GTK_LABEL(m_text), text.c_str());
    return text;
}

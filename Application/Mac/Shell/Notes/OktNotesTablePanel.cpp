#include "OktNotesTablePanel.h"

#include "OktNotesView.h"
#include "OktResources.h"

#include <gtk/gtk.h>

OktNotesTablePanel::OktNotesTablePanel(OktNotesView& view) : m_view(view)
{
    const std::string path = OktResources::Path("NotesTablePanel", "ui", "UI");
    m_builder = gtk_builder_new();
    GError* error = nullptr;
    if (path.empty() || gtk_builder_add_from_file(m_builder, path.c_str(), &error) == 0) {
        if (error != nullptr) {
            g_warning("NotesTablePanel.ui: %s", error->message);
            g_error_free(error);
        }
        return;
    }
    m_panel = GetControl("tablePanel");
    g_signal_connect(m_panel, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         static_cast<OktNotesTablePanel*>(self)->Hide();
                         return TRUE;
                     }),
                     this);
    g_signal_connect(GetControl("tableInsertButton"), "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<OktNotesTablePanel*>(self)->Insert();
                     }),
                     this);
    gtk_window_set_default(GTK_WINDOW(m_panel), GetControl("tableInsertButton"));
}

OktNotesTablePanel::~OktNotesTablePanel()
{
    if (m_panel != nullptr)
        gtk_widget_destroy(m_panel);
    g_object_unref(m_builder);
}

GtkWidget* OktNotesTablePanel::GetControl(const char* id) const
{
    GObject* object = gtk_builder_get_object(m_builder, id);
    return object != nullptr ? GTK_WIDGET(object) : nullptr;
}

std::string OktNotesTablePanel::TableText(int rows, int columns, bool newLineFirst)
{
    std::string text = newLineFirst ? "\n" : "";
    for (int row = 0; row < rows; ++row)
        text += std::string(static_cast<size_t>(columns > 1 ? columns - 1 : 0), '\t') + "\n";
    return text;
}

void OktNotesTablePanel::Show()
{
    if (m_panel == nullptr)
        return;
    GtkWidget* top = gtk_widget_get_toplevel(m_view.GetWidget());
    if (GTK_IS_WINDOW(top))
        gtk_window_set_transient_for(GTK_WINDOW(m_panel), GTK_WINDOW(top));
    gtk_widget_show_all(m_panel);
    gtk_window_present(GTK_WINDOW(m_panel));
}

void OktNotesTablePanel::Hide()
{
    if (m_panel != nullptr)
        gtk_widget_hide(m_panel);
}

bool OktNotesTablePanel::IsVisible() const
{
    return m_panel != nullptr && gtk_widget_get_visible(m_panel);
}

void OktNotesTablePanel::Insert()
{
    const int rows = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(GetControl("tableRowsField")));
    const int columns = gtk_spin_button_get_value_as_int(GTK_SPIN_BUTTON(GetControl("tableColumnsField")));
    // A view that became read-only meanwhile keeps the panel open and its text as it was.
    if (m_view.InsertTable(rows, columns))
        Hide();
}

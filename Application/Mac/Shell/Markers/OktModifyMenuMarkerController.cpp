#include "OktModifyMenuMarkerController.h"

#include "CktMarkerDialogInfo.h"

#include <gtk/gtk.h>

int32_t OktModifyMenuMarkerController::GetSelectedIndex() const
{
    GtkWidget* value = Widget("value");
    return value != nullptr ? gtk_combo_box_get_active(GTK_COMBO_BOX(value)) : -1;
}

void OktModifyMenuMarkerController::SetSelectedIndex(int32_t index)
{
    if (GtkWidget* value = Widget("value"))
        gtk_combo_box_set_active(GTK_COMBO_BOX(value), index);
}

void OktModifyMenuMarkerController::ShowValue()
{
    GtkWidget* value = Widget("value");
    if (value == nullptr)
        return;
    GtkListStore* store = gtk_list_store_new(3, GDK_TYPE_PIXBUF, G_TYPE_STRING, G_TYPE_INT);
    for (const CktMarkerDialogInfo::Entry& entry : GetInfo()->entries) {
        GdkPixbuf* picture = PixbufOf(entry.image, 16);
        gtk_list_store_insert_with_values(store, nullptr, -1, 0, picture, 1, entry.label.GetUTF8().c_str(), 2, entry.token, -1);
        if (picture != nullptr)
            g_object_unref(picture);
    }
    gtk_combo_box_set_model(GTK_COMBO_BOX(value), GTK_TREE_MODEL(store));
    g_object_unref(store);
    GtkCellRenderer* picture = gtk_cell_renderer_pixbuf_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(value), picture, FALSE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(value), picture, "pixbuf", 0);
    GtkCellRenderer* label = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(value), label, TRUE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(value), label, "text", 1);
    // The marker's own value, or the first one offered.
    const int32_t index = GetInfo()->selectedIndex;
    SetSelectedIndex(GetInfo()->entries.empty() ? -1 : (index >= 0 && index < int32_t(GetInfo()->entries.size()) ? index : 0));
    g_signal_connect_swapped(value, "changed", G_CALLBACK(+[](OktModifyMenuMarkerController* self) { self->UpdateOKButton(); }), this);
}

void OktModifyMenuMarkerController::TakeValue()
{
    GetInfo()->selectedIndex = GetSelectedIndex();
}

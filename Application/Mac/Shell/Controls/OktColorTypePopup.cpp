/*
 * Keeps a GTK combo box over a two-column list of titles and tags, with one extra row that leaves
 * the list while the menu is open. The combo's popup-shown property drives this: opening notes
 * whether the extra row was current and removes it, closing puts it back and selects it again if
 * nothing was chosen. Lookups go through the tag column, so callers work with tags and not with
 * row positions.
 */
#include "OktColorTypePopup.h"

#include <gtk/gtk.h>

namespace OktColorTypePopupDetail {
enum { kTitleColumn, kTagColumn };
}  // namespace OktColorTypePopupDetail

struct OktColorTypePopup::Signals {
    // The signal comes for both opening and closing, so the property has to be read to tell them
    // apart.
    static void PopupShown(GObject* combo, GParamSpec*, gpointer data)
    {
        gboolean shown = FALSE;
        g_object_get(combo, "popup-shown", &shown, nullptr);
        auto* popup = static_cast<OktColorTypePopup*>(data);
        if (shown)
            popup->MenuWillOpen();
        else
            popup->MenuDidClose();
    }
};

OktColorTypePopup::OktColorTypePopup()
{
    using namespace OktColorTypePopupDetail;
    m_store = gtk_list_store_new(2, G_TYPE_STRING, G_TYPE_INT);
    m_combo = gtk_combo_box_new_with_model(GTK_TREE_MODEL(m_store));
    // Sinks the floating reference, so the combo stays valid for this object even if its parent
    // container is destroyed first.
    g_object_ref_sink(m_combo);
    GtkCellRenderer* text = gtk_cell_renderer_text_new();
    gtk_cell_layout_pack_start(GTK_CELL_LAYOUT(m_combo), text, TRUE);
    gtk_cell_layout_add_attribute(GTK_CELL_LAYOUT(m_combo), text, "text", kTitleColumn);
    AppendDummy();
    g_signal_connect(m_combo, "notify::popup-shown", G_CALLBACK(&Signals::PopupShown), this);
}

OktColorTypePopup::~OktColorTypePopup()
{
    // Disconnected first, so that destroying the combo can't call back into an object that is
    // going away.
    g_signal_handlers_disconnect_by_data(m_combo, this);
    gtk_widget_destroy(m_combo);
    g_object_unref(m_combo);
    g_object_unref(m_store);
}

void OktColorTypePopup::AppendDummy()
{
    GtkTreeIter iter;
    gtk_list_store_append(m_store, &iter);
    gtk_list_store_set(m_store, &iter, OktColorTypePopupDetail::kTitleColumn, "dummy", OktColorTypePopupDetail::kTagColumn,
                       kDummyTag, -1);
}

// Walks the rows from the top and stops at the first match, leaving iter on it. After false, iter
// points at no row and must not be used.
bool OktColorTypePopup::FindTag(int32_t tag, GtkTreeIter* iter) const
{
    GtkTreeModel* model = GTK_TREE_MODEL(m_store);
    for (gboolean more = gtk_tree_model_get_iter_first(model, iter); more; more = gtk_tree_model_iter_next(model, iter)) {
        gint itemTag = 0;
        gtk_tree_model_get(model, iter, OktColorTypePopupDetail::kTagColumn, &itemTag, -1);
        if (itemTag == tag)
            return true;
    }
    return false;
}

bool OktColorTypePopup::RemoveDummy()
{
    GtkTreeIter iter;
    if (!FindTag(kDummyTag, &iter))
        return false;
    gtk_list_store_remove(m_store, &iter);
    return true;
}

void OktColorTypePopup::AddItem(const std::string& title, int32_t tag)
{
    // False while the menu is open; the dummy then waits for MenuDidClose. Otherwise it is taken
    // out and appended again to stay last: tags 0, 1, 3 with a new 2 become 0, 1, 2, 3.
    const bool hadDummy = RemoveDummy();
    GtkTreeIter iter;
    gtk_list_store_append(m_store, &iter);
    gtk_list_store_set(m_store, &iter, OktColorTypePopupDetail::kTitleColumn, title.c_str(), OktColorTypePopupDetail::kTagColumn,
                       tag, -1);
    if (hadDummy)
        AppendDummy();
}

void OktColorTypePopup::SelectTag(int32_t tag)
{
    GtkTreeIter iter;
    // A tag without a row leaves the selection as it was.
    if (FindTag(tag, &iter))
        gtk_combo_box_set_active_iter(GTK_COMBO_BOX(m_combo), &iter);
}

int32_t OktColorTypePopup::GetSelectedTag() const
{
    GtkTreeIter iter;
    if (!gtk_combo_box_get_active_iter(GTK_COMBO_BOX(m_combo), &iter))
        return -1;
    gint tag = -1;
    gtk_tree_model_get(GTK_TREE_MODEL(m_store), &iter, OktColorTypePopupDetail::kTagColumn, &tag, -1);
    return tag;
}

std::vector<int32_t> OktColorTypePopup::GetOfferedTags() const
{
    std::vector<int32_t> tags;
    GtkTreeIter iter;
    for (gboolean more = gtk_tree_model_get_iter_first(GTK_TREE_MODEL(m_store), &iter); more;
         more = gtk_tree_model_iter_next(GTK_TREE_MODEL(m_store), &iter)) {
        gint tag = 0;
        gtk_tree_model_get(GTK_TREE_MODEL(m_store), &iter, OktColorTypePopupDetail::kTagColumn, &tag, -1);
        tags.push_back(tag);
    }
    return tags;
}

void OktColorTypePopup::MenuWillOpen()
{
    // Read before the removal, because a combo box loses its active item when that row is deleted.
    m_dummySelected = GetSelectedTag() == kDummyTag;
    RemoveDummy();
}

void OktColorTypePopup::MenuDidClose()
{
    // The check keeps a close without a matching open from adding a second dummy row.
    if (GetOfferedTags().empty() || GetOfferedTags().back() != kDummyTag)
        AppendDummy();
    // Nothing chosen from the menu: the dummy item stays the current one.
    if (m_dummySelected && GetSelectedTag() == -1)
        SelectTag(kDummyTag);
    m_dummySelected = false;
}

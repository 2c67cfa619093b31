/*
 * Lets the user pick a picture by folder. ShowValue fills a tree with the offered folders and
 * selects the first; a newly selected folder runs ShowFolder, which rebuilds m_imagePaths and the
 * icon view's rows together. Row n of the view stands for m_imagePaths[n], and GetSelectedPath and
 * SelectImage rely on that match. A change of picture leads to UpdateOKButton, and TakeValue hands
 * the chosen path to the dialog info.
 */
#include "OktModifyIconMarkerController.h"

#include "CktMarkerDialogInfo.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

bool OktModifyIconMarkerController::IsImageFile(const std::string& name)
{
    // The extension keeps its dot and is lowercased, so "Photo.PNG" matches ".png"; a file named
    // just ".png" has no extension and is refused.
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* known : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".tif", ".tiff", ".svg", ".ico"})
        if (extension == known)
            return true;
    return false;
}

size_t OktModifyIconMarkerController::ShowFolder(const std::string& folder)
{
    m_imagePaths.clear();
    // With the error code, a folder that cannot be opened gives no entries instead of an
    // exception, and the view ends up empty.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && IsImageFile(entry.path().filename().string()))
            m_imagePaths.push_back(entry.path().string());
    // Directory order is unspecified, so the paths are sorted, and this must happen before the
    // rows are made from them.
    std::sort(m_imagePaths.begin(), m_imagePaths.end());
    GtkWidget* icons = Widget("icons");
    if (icons == nullptr)
        return m_imagePaths.size();
    GtkListStore* store = gtk_list_store_new(1, GDK_TYPE_PIXBUF);
    for (const std::string& path : m_imagePaths) {
        // A file that fails to load gives null but still gets its row; skipping it would shift the
        // later rows against m_imagePaths.
        GdkPixbuf* picture = gdk_pixbuf_new_from_file_at_size(path.c_str(), 32, 32, nullptr);
        gtk_list_store_insert_with_values(store, nullptr, -1, 0, picture, -1);
        if (picture != nullptr)
            g_object_unref(picture);
    }
    gtk_icon_view_set_model(GTK_ICON_VIEW(icons), GTK_TREE_MODEL(store));
    // The view holds its own reference to the model, so ours is dropped. The former choice went
    // with the old model, hence the new look at the OK button.
    g_object_unref(store);
    UpdateOKButton();
    return m_imagePaths.size();
}

std::string OktModifyIconMarkerController::GetSelectedPath() const
{
    GtkWidget* icons = Widget("icons");
    if (icons == nullptr)
        return {};
    GList* selected = gtk_icon_view_get_selected_items(GTK_ICON_VIEW(icons));
    std::string path;
    if (selected != nullptr) {
        // The store is a flat list, so the first index of the tree path is the row number.
        const int index = gtk_tree_path_get_indices(static_cast<GtkTreePath*>(selected->data))[0];
        if (index >= 0 && size_t(index) < m_imagePaths.size())
            path = m_imagePaths[size_t(index)];
    }
    g_list_free_full(selected, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return path;
}

void OktModifyIconMarkerController::SelectImage(size_t index)
{
    GtkWidget* icons = Widget("icons");
    if (icons == nullptr || index >= m_imagePaths.size())
        return;
    GtkTreePath* path = gtk_tree_path_new_from_indices(int(index), -1);
    gtk_icon_view_select_path(GTK_ICON_VIEW(icons), path);
    gtk_tree_path_free(path);
}

void OktModifyIconMarkerController::ShowValue()
{
    GtkWidget* folders = Widget("folders");
    GtkWidget* icons = Widget("icons");
    if (folders == nullptr || icons == nullptr)
        return;
    gtk_icon_view_set_pixbuf_column(GTK_ICON_VIEW(icons), 0);
    // Connected before the first folder is selected below; the swapped form passes this controller
    // as the first argument.
    g_signal_connect_swapped(icons, "selection-changed", G_CALLBACK(+[](OktModifyIconMarkerController* self) { self->UpdateOKButton(); }),
                             this);
    // The folders offered, each with the folders inside it, by their last name.
    GtkTreeStore* store = gtk_tree_store_new(2, G_TYPE_STRING, G_TYPE_STRING);
    for (const CString& folder : GetInfo()->folders) {
        const std::filesystem::path path(folder.GetUTF8());
        GtkTreeIter top;
        // Column 0 is the text shown, column 1 the full path that ShowFolder needs: "/art/flags"
        // appears as "flags".
        gtk_tree_store_insert_with_values(store, &top, nullptr, -1, 0, path.filename().c_str(), 1, path.c_str(), -1);
        std::error_code error;
        std::vector<std::filesystem::path> inner;
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_directory(error))
                inner.push_back(entry.path());
        std::sort(inner.begin(), inner.end());
        for (const auto& child : inner)
            gtk_tree_store_insert_with_values(store, nullptr, &top, -1, 0, child.filename().c_str(), 1, child.c_str(), -1);
    }
    gtk_tree_view_set_model(GTK_TREE_VIEW(folders), GTK_TREE_MODEL(store));
    g_object_unref(store);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(folders), -1, "", gtk_cell_renderer_text_new(), "text", 0, nullptr);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(folders));
    // The handler must be in place before the first row is selected at the end, since that
    // selection is what fills the icon view initially.
    g_signal_connect(selection, "changed", G_CALLBACK(+[](GtkTreeSelection* changed, gpointer self) {
                         GtkTreeModel* model = nullptr;
                         GtkTreeIter iter;
                         if (!gtk_tree_selection_get_selected(changed, &model, &iter))
                             return;
                         gchar* folder = nullptr;
                         // The model returns a copy of the string, which has to be freed here.
                         gtk_tree_model_get(model, &iter, 1, &folder, -1);
                         static_cast<OktModifyIconMarkerController*>(self)->ShowFolder(folder != nullptr ? folder : "");
                         g_free(folder);
                     }),
                     this);
    GtkTreeIter first;
    if (gtk_tree_model_get_iter_first(GTK_TREE_MODEL(store), &first))
        gtk_tree_selection_select_iter(selection, &first);
}

void OktModifyIconMarkerController::TakeValue()
{
    GetInfo()->selectedIndex = 0;
    GetInfo()->selected = CString(GetSelectedPath().c_str());
}

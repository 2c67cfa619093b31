/*
 * Shows one file as an icon and a name beside a button, and lets the user replace it by choosing
 * or dropping another. A path from the chooser or a drop goes through Take, which shows it and
 * then passes it to the bound writer. A path from the observed value goes through
 * ObservedValueChanged, which only shows it, so nothing is written back. Drops are tested by
 * DragEntered before PerformDrop takes the first path, and optional delegate callbacks can
 * override or veto these steps.
 */
#include "FileNameAndIconPreview.h"

#include <AppKit/TlModalDialog.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>

namespace FileNameAndIconPreviewDetail {
std::string Extension(const std::string& path)
{
    // A dot before the last slash belongs to a folder: "/a.b/file" has no extension,
    // "/a/Photo.PNG" gives "png" and "/a/x.tar.gz" gives "gz".
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can have in UTF-8 text.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string RunChooser(GtkWidget* parent, bool directories, bool files, const std::vector<std::string>& types)
{
    // For a widget that is not yet in a window this answers the topmost container instead, hence
    // the GTK_IS_WINDOW tests below.
    GtkWidget* toplevel = parent != nullptr ? gtk_widget_get_toplevel(parent) : nullptr;
    // Folders are selected only when files are not wanted; with both allowed the chooser opens
    // files.
    const GtkFileChooserAction action = directories && !files ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    TlModalDialog::PrepareFileChooser(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr);
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Choose", GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, action,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Choose", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), FALSE);
    if (!types.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        for (const std::string& type : types)
            gtk_file_filter_add_pattern(filter, ("*." + type).c_str());
        gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    }
    std::string path;
    if (TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        // The result is null when the choice has no local file name; the path then stays empty,
        // just as after a cancel.
        if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            path = chosen;
            g_free(chosen);
        }
    }
    gtk_widget_destroy(dialog);
    return path;
}
}  // namespace FileNameAndIconPreviewDetail

std::function<std::string(GtkWidget*, bool, bool, const std::vector<std::string>&)> FileNameAndIconPreview::s_runChooser =
    &FileNameAndIconPreviewDetail::RunChooser;

// Static functions with the signature GTK expects; self is the object given when the signals were
// connected.
struct FileNameAndIconPreview::Signals {
    static std::vector<std::string> Paths(GtkSelectionData* data)
    {
        std::vector<std::string> paths;
        gchar** uris = gtk_selection_data_get_uris(data);
        for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
            // Local files only.
            if (gchar* path = g_filename_from_uri(*uri, nullptr, nullptr)) {
                paths.emplace_back(path);
                g_free(path);
            } else {
                // An address that is not a local file keeps its place as an empty path. A file
                // dragged together with a web link therefore counts as two items, and
                // DragEntered's own rule, which wants exactly one, refuses both.
                paths.emplace_back();
            }
        }
        g_strfreev(uris);
        return paths;
    }
    static void Received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time, gpointer self)
    {
        auto* well = static_cast<FileNameAndIconPreview*>(self);
        const std::vector<std::string> paths = Paths(data);
        // The paths are known only now that the data has arrived, so the acceptance test runs
        // here, directly before the drop. When it refuses, PerformDrop and its delegate questions
        // are skipped.
        const bool taken = well->DragEntered(paths) != kDragNone && well->PerformDrop(paths);
        well->DragExited();
        gtk_drag_finish(context, taken, FALSE, time);
    }
    static void Leave(GtkWidget*, GdkDragContext*, guint, gpointer self)
    {
        static_cast<FileNameAndIconPreview*>(self)->DragExited();
    }
    static void Choose(GtkButton*, gpointer self)
    {
        static_cast<FileNameAndIconPreview*>(self)->ChooseFile();
    }
};

FileNameAndIconPreview::FileNameAndIconPreview()
{
    m_box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    // Turns the floating reference into one held by this object, so the box outlives its removal
    // from a container; the destructor gives it back.
    g_object_ref_sink(m_box);
    m_icon = gtk_image_new();
    gtk_image_set_pixel_size(GTK_IMAGE(m_icon), 32);
    m_label = gtk_label_new("");
    gtk_label_set_ellipsize(GTK_LABEL(m_label), PANGO_ELLIPSIZE_MIDDLE);
    gtk_label_set_xalign(GTK_LABEL(m_label), 0.0f);
    gtk_widget_set_hexpand(m_label, TRUE);
    GtkWidget* choose = gtk_button_new_with_mnemonic("C_hoose…");
    gtk_box_pack_start(GTK_BOX(m_box), m_icon, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(m_box), m_label, TRUE, TRUE, 0);
    gtk_box_pack_end(GTK_BOX(m_box), choose, FALSE, FALSE, 0);
    g_signal_connect(choose, "clicked", G_CALLBACK(&Signals::Choose), this);
    // The drop site is created without targets first, because the URI targets can only be added to
    // an existing site.
    gtk_drag_dest_set(m_box, GTK_DEST_DEFAULT_ALL, nullptr, 0, static_cast<GdkDragAction>(GDK_ACTION_LINK | GDK_ACTION_COPY));
    gtk_drag_dest_add_uri_targets(m_box);
    g_signal_connect(m_box, "drag-data-received", G_CALLBACK(&Signals::Received), this);
    g_signal_connect(m_box, "drag-leave", G_CALLBACK(&Signals::Leave), this);
}

FileNameAndIconPreview::~FileNameAndIconPreview()
{
    // Disconnected before the box is destroyed, so that no signal sent during its teardown reaches
    // this half-destroyed object.
    g_signal_handlers_disconnect_by_data(m_box, this);
    gtk_widget_destroy(m_box);
    g_object_unref(m_box);
}

void FileNameAndIconPreview::SetFilePath(const std::string& path)
{
    if (path == m_filePath)
        return;
    m_filePath = path;
    gtk_label_set_text(GTK_LABEL(m_label), GetShownName().c_str());
    gtk_widget_set_tooltip_text(m_label, path.empty() ? nullptr : path.c_str());
    if (path.empty()) {
        gtk_image_clear(GTK_IMAGE(m_icon));
        return;
    }
    gboolean uncertain = FALSE;
    // The type is guessed from the name alone, without reading the file, so the file need not
    // exist. Both the type string and the icon are owned here and released below.
    gchar* type = g_content_type_guess(path.c_str(), nullptr, 0, &uncertain);
    GIcon* icon = g_content_type_get_icon(type);
    gtk_image_set_from_gicon(GTK_IMAGE(m_icon), icon, GTK_ICON_SIZE_DND);
    g_object_unref(icon);
    g_free(type);
}

std::string FileNameAndIconPreview::GetShownName() const
{
    const size_t slash = m_filePath.find_last_of('/');
    return slash == std::string::npos ? m_filePath : m_filePath.substr(slash + 1);
}

void FileNameAndIconPreview::Bind(std::function<void(const std::string&)> writer)
{
    m_writer = std::move(writer);
}

void FileNameAndIconPreview::Unbind()
{
    m_writer = nullptr;
    // Drags are refused only while the bound value is a marker, so the refusal ends with the
    // binding. The path shown stays.
    m_badSelection = false;
}

void FileNameAndIconPreview::ObservedValueChanged(const std::string& path)
{
    m_badSelection = false;
    SetFilePath(path);
}

void FileNameAndIconPreview::ObservedValueChanged(Marker)
{
    // Set outside SetFilePath, which returns early when the path shown is already empty.
    m_badSelection = true;
    SetFilePath(std::string());
}

std::vector<std::string> FileNameAndIconPreview::AllowedTypes() const
{
    // An empty list means no restriction, both for the chooser's filter and for drags.
    return m_delegate.allowedFileTypes ? m_delegate.allowedFileTypes() : std::vector<std::string>();
}

FileNameAndIconPreview::DragOperation FileNameAndIconPreview::DragEntered(const std::vector<std::string>& paths)
{
    DragOperation operation = kDragNone;
    if (m_badSelection)
        return kDragNone;
    // When the delegate answers true its operation stands, even kDragNone, and the allowed types
    // are not consulted.
    if (m_delegate.dragResult && m_delegate.dragResult(paths, operation)) {
        // The delegate decided.
    } else if (paths.size() == 1 && !paths[0].empty()) {
        operation = kDragLink;
        const std::vector<std::string> types = AllowedTypes();
        if (!types.empty()) {
            // The extension is in lower case and has no dot, so an allowed type matches only in
            // that form: "png" accepts "/a/Photo.PNG", "PNG" or ".png" would not.
            const std::string extension = FileNameAndIconPreviewDetail::Extension(paths[0]);
            if (std::find(types.begin(), types.end(), extension) == types.end())
                operation = kDragNone;
        }
    }
    if (operation != kDragNone)
        m_dragInProgress = true;
    return operation;
}

void FileNameAndIconPreview::DragExited()
{
    m_dragInProgress = false;
}

bool FileNameAndIconPreview::PerformDrop(const std::vector<std::string>& paths)
{
    // A callback that is not set counts as consent; either of the two can stop the drop before
    // anything changes.
    if (m_delegate.shouldPrepareForDragOperation && !m_delegate.shouldPrepareForDragOperation())
        return false;
    if (m_delegate.shouldPerformDragOperation && !m_delegate.shouldPerformDragOperation())
        return false;
    if (paths.empty())
        return false;
    Take(paths[0]);
    m_dragInProgress = false;
    return true;
}

void FileNameAndIconPreview::Take(const std::string& path)
{
    // Shown before it is written: if the writer leads back to ObservedValueChanged with the same
    // path, SetFilePath finds no difference and stops there.
    SetFilePath(path);
    if (m_writer)
        m_writer(path);
}

void FileNameAndIconPreview::ChooseFile()
{
    // Without a delegate, files can be chosen and folders cannot.
    const bool directories = m_delegate.canChooseDirectories ? m_delegate.canChooseDirectories() : false;
    const bool files = m_delegate.canChooseFiles ? m_delegate.canChooseFiles() : true;
    const std::string path = s_runChooser(m_box, directories, files, AllowedTypes());
    if (!path.empty())
        Take(path);
    // Told after a cancel too, with 0; with 1 the new path has already been shown and written.
    if (m_delegate.openPanelDidEnd)
        m_delegate.openPanelDidEnd(path.empty() ? 0 : 1);
}

/*
 * Brings together the open dialog, a drop and changes of a bound value, which all set one file
 * path. The dialog and the drop end in Take, which shows the path and hands it to the bound
 * writer, whereas ObservedValueChanged only shows it, so a value is not written back to itself.
 * For drags, Motion and Drop ask GTK for the file names, and Received gets them later and tells
 * the two cases apart by m_dropping. DragEntered decides whether a drag is taken and starts the
 * highlight, which DragExited ends.
 */
#include "FileNameAndIconPreview.h"

#include <AppKit/TlModalDialog.h>
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>

namespace FileNameAndIconPreviewDetail {
// Answers the lower-case text after the last dot, or nothing when that dot belongs to a folder:
// /x/Photo.JPG gives jpg, /a.b/c gives an empty string.
std::string Extension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string extension = path.substr(dot + 1);
    // The parameter is unsigned char because std::tolower is undefined for most negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

std::string RunChooser(GtkWidget* parent, bool directories, bool files, const std::vector<std::string>& types)
{
    // gtk_widget_get_toplevel answers the topmost widget even when that is not a window, hence the
    // GTK_IS_WINDOW tests before the casts.
    GtkWidget* toplevel = parent != nullptr ? gtk_widget_get_toplevel(parent) : nullptr;
    // Folder mode is used only when folders are allowed and files are not; other combinations use
    // the open mode.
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
        // Null when the choice has no local path; the empty string returned then counts as Cancel
        // in ChooseFile.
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
                // An entry with no local path keeps its place as an empty string. One local and
                // one remote file thus count as two, and DragEntered's own rule refuses them
                // instead of taking the local one alone.
                paths.emplace_back();
            }
        }
        g_strfreev(uris);
        return paths;
    }
    // While a drag moves over the well its file names are fetched once, so that only a drag the
    // well takes is answered and highlighted.
    static gboolean Motion(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer self)
    {
        auto* well = static_cast<FileNameAndIconPreview*>(self);
        if (well->m_motionContext != context) {
            const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
            if (target == GDK_NONE) {
                gdk_drag_status(context, GdkDragAction(0), time);
                return TRUE;
            }
            // Recorded before the request, because Received drops an answer to a motion whose
            // context is not the one stored here. Received also sends the first status, once the
            // names are in.
            well->m_motionContext = context;
            well->m_motionOperation.reset();
            well->m_dropping = false;
            gtk_drag_get_data(widget, context, target, time);
        } else if (well->m_motionOperation) {
            // Later movements are answered from the stored result without another request; while
            // the names are still on their way, no status is sent.
            gdk_drag_status(context, Action(context, *well->m_motionOperation), time);
        }
        return TRUE;
    }
    static GdkDragAction Action(GdkDragContext* context, DragOperation operation)
    {
        if (operation == kDragNone)
            return GdkDragAction(0);
        // A link, or a copy from a source that offers no link.
        return (gdk_drag_context_get_actions(context) & GDK_ACTION_LINK) != 0 ? GDK_ACTION_LINK : GDK_ACTION_COPY;
    }
    static gboolean Drop(GtkWidget* widget, GdkDragContext* context, gint, gint, guint time, gpointer self)
    {
        const GdkAtom target = gtk_drag_dest_find_target(widget, context, nullptr);
        if (target == GDK_NONE)
            return FALSE;
        // GTK emits drag-leave before drag-drop, so the result found during the motion is already
        // gone. The names are fetched again, and this flag makes Received treat them as a drop.
        static_cast<FileNameAndIconPreview*>(self)->m_dropping = true;
        gtk_drag_get_data(widget, context, target, time);
        return TRUE;
    }
    static void Received(GtkWidget*, GdkDragContext* context, gint, gint, GtkSelectionData* data, guint, guint time, gpointer self)
    {
        auto* well = static_cast<FileNameAndIconPreview*>(self);
        const std::vector<std::string> paths = Paths(data);
        if (!well->m_dropping) {
            // The drag left, or another one came, while the names were being fetched.
            if (well->m_motionContext != context)
                return;
            well->m_motionOperation = well->DragEntered(paths);
            gdk_drag_status(context, Action(context, *well->m_motionOperation), time);
            return;
        }
        well->m_dropping = false;
        // Judged afresh, since Leave has cleared the earlier result; PerformDrop runs only for a
        // drag that is accepted.
        const bool taken = well->DragEntered(paths) != kDragNone && well->PerformDrop(paths);
        // Matters when PerformDrop refuses, as the highlight that DragEntered set is then still
        // on.
        well->DragExited();
        // Reports to the source whether the drop was taken; the FALSE means it is not asked to
        // delete its data.
        gtk_drag_finish(context, taken, FALSE, time);
    }
    static void Leave(GtkWidget*, GdkDragContext*, guint, gpointer self)
    {
        auto* well = static_cast<FileNameAndIconPreview*>(self);
        // With the context forgotten, a drag that comes back has its names fetched again.
        well->m_motionContext = nullptr;
        well->m_motionOperation.reset();
        well->DragExited();
    }
    static gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer self)
    {
        if (static_cast<FileNameAndIconPreview*>(self)->m_dragInProgress)
            DrawFocusRing(widget, cr);
        return FALSE;
    }
    // A ring in the theme's selection colour, 4 points inside the well's edge.
    static void DrawFocusRing(GtkWidget* widget, cairo_t* cr)
    {
        const double width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
        if (width <= 8.0 || height <= 8.0)
            return;
        // This blue stays in use when the theme does not define the colour name.
        GdkRGBA color{0.2, 0.4, 0.9, 1.0};
        gtk_style_context_lookup_color(gtk_widget_get_style_context(widget), "theme_selected_bg_color", &color);
        cairo_save(cr);
        cairo_set_line_width(cr, 2.0);
        gdk_cairo_set_source_rgba(cr, &color);
        // The line is 2 wide and centred on the rectangle, so an inset of 5 makes it cover 4 to 6
        // from the edge.
        cairo_rectangle(cr, 5.0, 5.0, width - 10.0, height - 10.0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    static void Choose(GtkButton*, gpointer self)
    {
        static_cast<FileNameAndIconPreview*>(self)->ChooseFile();
    }
};

FileNameAndIconPreview::FileNameAndIconPreview()
{
    m_box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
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
    // The well answers drags itself: one it refuses gets no highlight.
    gtk_drag_dest_set(m_box, GtkDestDefaults(0), nullptr, 0, static_cast<GdkDragAction>(GDK_ACTION_LINK | GDK_ACTION_COPY));
    gtk_drag_dest_add_uri_targets(m_box);
    g_signal_connect(m_box, "drag-motion", G_CALLBACK(&Signals::Motion), this);
    g_signal_connect(m_box, "drag-drop", G_CALLBACK(&Signals::Drop), this);
    g_signal_connect(m_box, "drag-data-received", G_CALLBACK(&Signals::Received), this);
    g_signal_connect(m_box, "drag-leave", G_CALLBACK(&Signals::Leave), this);
    // Connected after the default handler, so the ring is painted over the icon, label and button.
    g_signal_connect_after(m_box, "draw", G_CALLBACK(&Signals::Draw), this);
}

FileNameAndIconPreview::~FileNameAndIconPreview()
{
    // Destroying the box can still emit signals, and without this they would reach a well that is
    // being torn down.
    g_signal_handlers_disconnect_by_data(m_box, this);
    gtk_widget_destroy(m_box);
    g_object_unref(m_box);
}

void FileNameAndIconPreview::SetFilePath(const std::string& path)
{
    // This also ends the round when a writer's change comes back through ObservedValueChanged with
    // the same path.
    if (path == m_filePath)
        return;
    m_filePath = path;
    // GetShownName reads m_filePath, so the member has to be set before this.
    gtk_label_set_text(GTK_LABEL(m_label), GetShownName().c_str());
    gtk_widget_set_tooltip_text(m_label, path.empty() ? nullptr : path.c_str());
    if (path.empty()) {
        gtk_image_clear(GTK_IMAGE(m_icon));
        return;
    }
    gboolean uncertain = FALSE;
    // With no data passed, the type is guessed from the name alone and the file is not read. The
    // type string and the icon belong to the caller and are released below.
    gchar* type = g_content_type_guess(path.c_str(), nullptr, 0, &uncertain);
    GIcon* icon = g_content_type_get_icon(type);
    gtk_image_set_from_gicon(GTK_IMAGE(m_icon), icon, GTK_ICON_SIZE_DND);
    g_object_unref(icon);
    g_free(type);
}

std::string FileNameAndIconPreview::GetShownName() const
{
    const size_t slash = m_filePath.find_last_of('/');
    // /docs/a.txt gives a.txt; a path without a slash is shown whole, and one that ends in a slash
    // gives an empty name.
    return slash == std::string::npos ? m_filePath : m_filePath.substr(slash + 1);
}

void FileNameAndIconPreview::Bind(std::function<void(const std::string&)> writer)
{
    m_writer = std::move(writer);
}

void FileNameAndIconPreview::Unbind()
{
    // The path shown stays as it is; only the writer and the refusal of drops are cleared.
    m_writer = nullptr;
    m_badSelection = false;
}

void FileNameAndIconPreview::ObservedValueChanged(const std::string& path)
{
    m_badSelection = false;
    SetFilePath(path);
}

void FileNameAndIconPreview::ObservedValueChanged(Marker)
{
    // The markers are all treated alike. The flag makes DragEntered refuse until a path arrives or
    // the binding ends.
    m_badSelection = true;
    SetFilePath(std::string());
}

std::vector<std::string> FileNameAndIconPreview::AllowedTypes() const
{
    return m_delegate.allowedFileTypes ? m_delegate.allowedFileTypes() : std::vector<std::string>();
}

FileNameAndIconPreview::DragOperation FileNameAndIconPreview::DragEntered(const std::vector<std::string>& paths)
{
    DragOperation operation = kDragNone;
    // Tested before the delegate is asked, which therefore cannot accept a drag in this state.
    if (m_badSelection)
        return kDragNone;
    // An answer of true is final, even with kDragNone; otherwise exactly one local path is needed
    // for a link.
    if (m_delegate.dragResult && m_delegate.dragResult(paths, operation)) {
        // The delegate decided.
    } else if (paths.size() == 1 && !paths[0].empty()) {
        operation = kDragLink;
        const std::vector<std::string> types = AllowedTypes();
        if (!types.empty()) {
            // Extensions match whatever their case.
            const std::string extension = FileNameAndIconPreviewDetail::Extension(paths[0]);
            const bool allowed = std::any_of(types.begin(), types.end(), [&extension](const std::string& type) {
                // The dot put in front lets Extension treat the type like a file name: PNG becomes
                // .PNG and then png, which matches /x/a.png.
                return FileNameAndIconPreviewDetail::Extension("." + type) == extension;
            });
            if (!allowed)
                operation = kDragNone;
        }
    }
    if (operation != kDragNone && !m_dragInProgress) {
        m_dragInProgress = true;
        gtk_widget_queue_draw(m_box);
    }
    return operation;
}

void FileNameAndIconPreview::DragExited()
{
    if (!m_dragInProgress)
        return;
    m_dragInProgress = false;
    gtk_widget_queue_draw(m_box);
}

bool FileNameAndIconPreview::PerformDrop(const std::vector<std::string>& paths)
{
    // Each question counts as yes when the delegate has no function for it. Neither the allowed
    // types nor m_badSelection is looked at here, so a caller has to ask DragEntered first, as
    // Received does.
    if (m_delegate.shouldPrepareForDragOperation && !m_delegate.shouldPrepareForDragOperation())
        return false;
    if (m_delegate.shouldPerformDragOperation && !m_delegate.shouldPerformDragOperation())
        return false;
    // A delegate can accept an empty list through dragResult, and paths[0] would then not exist.
    if (paths.empty())
        return false;
    Take(paths[0]);
    DragExited();
    return true;
}

void FileNameAndIconPreview::Take(const std::string& path)
{
    // The well is updated first, so a writer that calls GetFilePath sees the new path. The writer
    // is called even when the path is the one already shown.
    SetFilePath(path);
    if (m_writer)
        m_writer(path);
}

void FileNameAndIconPreview::ChooseFile()
{
    const bool directories = m_delegate.canChooseDirectories ? m_delegate.canChooseDirectories() : false;
    // Without answers from the delegate, files can be chosen and folders cannot.
    const bool files = m_delegate.canChooseFiles ? m_delegate.canChooseFiles() : true;
    const std::string path = s_runChooser(m_box, directories, files, AllowedTypes());
    if (!path.empty())
        Take(path);
    // Called after Take, so the new path is already in place, and on Cancel too: 1 for a choice, 0
    // for none.
    if (m_delegate.openPanelDidEnd)
        m_delegate.openPanelDidEnd(path.empty() ? 0 : 1);
}

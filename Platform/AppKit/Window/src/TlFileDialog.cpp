/*
 * Runs the open and save dialogs and settles which format and extension a saved file gets. In
 * RunSave a change of filter renames the file through SwapExtension. On accept, OnSaveResponse
 * works out the final path and asks before replacing a file; once the dialog has closed, RunSave
 * works out the path again by the same FinalPath. ChooseFormat makes the last decision there, and
 * may change the format to fit a typed extension.
 */
#include "AppKit/TlFileDialog.h"
#include "AppKit/TlAlert.h"
#include "AppKit/TlModalDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>

namespace TlFileDialogDetail {

// Gives one filter for each format, in the same order, even for a format without extensions.
// OnFilterChanged and FinalPath rely on this to use a filter's index as the format's index. The
// chooser owns the filters, so the pointers hold only while the dialog exists.
std::vector<GtkFileFilter*> AddFilters(GtkFileChooser* chooser, const std::vector<TlFileDialog::Format>& formats)
{
    std::vector<GtkFileFilter*> filters;
    for (const TlFileDialog::Format& format : formats) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, format.name.c_str());
        for (const std::string& extension : format.extensions)
            gtk_file_filter_add_pattern(filter, ("*." + extension).c_str());
        gtk_file_chooser_add_filter(chooser, filter);
        filters.push_back(filter);
    }
    return filters;
}

std::string Lower(std::string text)
{
    // Works byte by byte and keeps the length, which lets SwapExtension cut the original name by a
    // length measured on the lowered one. The unsigned char matters, as tolower is undefined for
    // negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// ".ext" in lower case, built in place: the compiler warns of a copy that may overlap in
// "." + text once inlined.
std::string Dotted(const std::string& extension)
{
    std::string suffix;
    suffix.reserve(extension.size() + 1);
    suffix += '.';
    suffix += Lower(extension);
    return suffix;
}

// Handed to both signal handlers by address, so it and the formats it points to must outlive the
// dialog.
struct SaveFilters {
    std::vector<GtkFileFilter*> filters;
    const std::vector<TlFileDialog::Format>* formats;
    size_t format;  // the format asked for at the start
};

// Picking another format renames the file to match it, as the user sees before saving.
void OnFilterChanged(GObject* object, GParamSpec*, gpointer data)
{
    const SaveFilters* save = static_cast<const SaveFilters*>(data);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(object);
    const auto found = std::find(save->filters.begin(), save->filters.end(), gtk_file_chooser_get_filter(chooser));
    // A filter that is not one of the formats, or none at all, leaves the name alone.
    if (found == save->filters.end())
        return;
    gchar* current = gtk_file_chooser_get_current_name(chooser);
    if (!current)
        return;
    const std::string name = current;
    g_free(current);
    const std::string renamed = TlFileDialog::SwapExtension(name, *save->formats, static_cast<size_t>(found - save->filters.begin()));
    // Written back only when it differs, so a name without a known extension is left as typed.
    if (renamed != name)
        gtk_file_chooser_set_current_name(chooser, renamed.c_str());
}

// The path the file is saved to, extension added, as the chooser holds it now; format is the
// chosen format in and out.
std::string FinalPath(GtkFileChooser* chooser, const SaveFilters& save, size_t& format)
{
    gchar* chosen = gtk_file_chooser_get_filename(chooser);
    // Without a file name the path is empty: OnSaveResponse then asks nothing and RunSave returns
    // an empty string.
    if (chosen == nullptr)
        return {};
    const std::string path = chosen;
    g_free(chosen);
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    // If no filter matches, format keeps the value it came in with.
    for (size_t i = 0; i < save.filters.size(); ++i) {
        if (save.filters[i] == filter)
            format = i;
    }
    return TlFileDialog::ChooseFormat(path, *save.formats, format);
}

// Replacing a file is asked about under the name it is saved to, not the name as typed, which
// may still lack its extension; answering no keeps the chooser open.
void OnSaveResponse(GtkDialog* dialog, int response, gpointer data)
{
    if (response != GTK_RESPONSE_ACCEPT)
        return;
    const SaveFilters* save = static_cast<const SaveFilters*>(data);
    // A copy, so a refused replacement leaves the caller's format untouched.
    size_t format = save->format;
    const std::string path = FinalPath(GTK_FILE_CHOOSER(dialog), *save, format);
    if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_EXISTS))
        return;
    gchar* base = g_path_get_basename(path.c_str());
    gchar* folder = g_path_get_dirname(path.c_str());
    gchar* folderName = g_path_get_basename(folder);
    // Looked up in GTK's own message catalogue, so the question appears in the wording and
    // language of GTK's dialogs.
    gchar* message = g_strdup_printf(g_dgettext("gtk30", "A file named “%s” already exists.  Do you want to replace it?"), base);
    gchar* information =
        g_strdup_printf(g_dgettext("gtk30", "The file already exists in “%s”.  Replacing it will overwrite its contents."), folderName);
    const int answer = TlAlert::Run(GTK_WINDOW(dialog), TlAlert::kQuestion, message, information,
                                    {g_dgettext("gtk30", "_Cancel"), g_dgettext("gtk30", "_Replace")});
    g_free(information);
    g_free(message);
    g_free(folderName);
    g_free(folder);
    g_free(base);
    // Answers count the buttons from 0, so 1 is Replace and every other answer refuses. Stopping
    // the emission hides the response from handlers connected later, so this handler has to be
    // connected before the dialog runs.
    if (answer != 1)
        g_signal_stop_emission_by_name(dialog, "response");
}

}  // namespace TlFileDialogDetail

std::vector<std::string> TlFileDialog::RunOpen(GtkWindow* parent, const std::string& title, const std::vector<Format>& formats,
                                               bool multiple)
{
    TlModalDialog::PrepareFileChooser(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, multiple ? TRUE : FALSE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    // With a single format this filter would only repeat that format's own.
    if (formats.size() > 1) {
        // Every readable kind at once first.
        GtkFileFilter* all = gtk_file_filter_new();
        gtk_file_filter_set_name(all, "All documents");
        for (const Format& format : formats) {
            for (const std::string& extension : format.extensions)
                gtk_file_filter_add_pattern(all, ("*." + extension).c_str());
        }
        gtk_file_chooser_add_filter(chooser, all);
    }
    TlFileDialogDetail::AddFilters(chooser, formats);
    std::vector<std::string> paths;
    if (TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        GSList* files = gtk_file_chooser_get_filenames(chooser);
        // The caller owns both the list and each name in it, so the names are freed one by one and
        // the list after them.
        for (GSList* item = files; item != nullptr; item = item->next) {
            paths.emplace_back(static_cast<char*>(item->data));
            g_free(item->data);
        }
        g_slist_free(files);
    }
    gtk_widget_destroy(dialog);
    return paths;
}

// Returns an empty path on cancel and then leaves format as it was. On accept, format tells the
// format that the path's extension stands for, which may differ from the filter chosen.
std::string TlFileDialog::RunSave(GtkWindow* parent, const std::string& title, const std::string& folder,
                                  const std::string& name, const std::vector<Format>& formats, size_t& format)
{
    TlModalDialog::PrepareFileChooser(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    // Asked by OnSaveResponse under the final name instead.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    TlFileDialogDetail::SaveFilters save{TlFileDialogDetail::AddFilters(chooser, formats), &formats, format};
    const std::vector<GtkFileFilter*>& filters = save.filters;
    if (format < filters.size())
        gtk_file_chooser_set_filter(chooser, filters[format]);
    if (!folder.empty())
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    if (!name.empty())
        gtk_file_chooser_set_current_name(chooser, name.c_str());
    // Connected after the first filter and name are set, so that setting them up does not rename
    // the file.
    g_signal_connect(chooser, "notify::filter", G_CALLBACK(TlFileDialogDetail::OnFilterChanged), &save);
    g_signal_connect(dialog, "response", G_CALLBACK(TlFileDialogDetail::OnSaveResponse), &save);
    std::string path;
    if (TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT)
        path = TlFileDialogDetail::FinalPath(chooser, save, format);
    // Comes after the last use of chooser and while save still exists, as the handlers hold its
    // address.
    gtk_widget_destroy(dialog);
    return path;
}

// Keeps a name that already ends in one of the format's extensions, whatever its case, and
// otherwise adds the first one. With the extension txt, "Notes.TXT" stays and "notes" becomes
// "notes.txt".
std::string TlFileDialog::WithExtension(const std::string& name, const Format& format)
{
    if (format.extensions.empty())
        return name;
    const std::string lower = TlFileDialogDetail::Lower(name);
    for (const std::string& extension : format.extensions) {
        const std::string suffix = TlFileDialogDetail::Dotted(extension);
        // The name must be longer than the suffix, so a bare ".txt" does not count as having the
        // extension and becomes ".txt.txt".
        if (lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name;
    }
    return name + "." + format.extensions.front();
}

// Replaces an extension known from any of the formats by the first one of the chosen format. A
// name without a known extension stays as it is; ChooseFormat adds one at saving.
std::string TlFileDialog::SwapExtension(const std::string& name, const std::vector<Format>& formats, size_t format)
{
    if (format >= formats.size() || formats[format].extensions.empty())
        return name;
    const std::string lower = TlFileDialogDetail::Lower(name);
    size_t longest = 0;
    for (const Format& known : formats) {
        for (const std::string& extension : known.extensions) {
            const std::string suffix = TlFileDialogDetail::Dotted(extension);
            // The longest match wins. With gz and tar.gz both known, "backup.tar.gz" loses 7
            // characters, not 3, and changing to zip gives "backup.zip" rather than
            // "backup.tar.zip".
            if (suffix.size() > longest && lower.size() > suffix.size() &&
                lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
                longest = suffix.size();
        }
    }
    if (longest == 0)
        return name;
    return name.substr(0, name.size() - longest) + "." + formats[format].extensions.front();
}

// Takes the chosen format if the name fits it, then the first format whose extension the name has,
// and only then adds an extension. With formats txt and html/htm and format 0, "page.htm" is kept
// and format becomes 1, while "page.doc" becomes "page.doc.txt" and format stays 0.
std::string TlFileDialog::ChooseFormat(const std::string& name, const std::vector<Format>& formats, size_t& format)
{
    // A chosen format without extensions fits any name, as WithExtension returns the name
    // unchanged.
    if (format < formats.size() && WithExtension(name, formats[format]) == name)
        return name;
    for (size_t i = 0; i < formats.size(); ++i) {
        // Formats without extensions are skipped, or the first of them would claim every name.
        if (!formats[i].extensions.empty() && WithExtension(name, formats[i]) == name) {
            format = i;
            return name;
        }
    }
    // A format out of range that no extension settles leaves both the name and format unchanged.
    return format < formats.size() ? WithExtension(name, formats[format]) : name;
}

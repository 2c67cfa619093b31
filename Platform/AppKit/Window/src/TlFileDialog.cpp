#include "AppKit/TlFileDialog.h"
#include "AppKit/TlModalDialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>

namespace TlFileDialogDetail {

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
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct SaveFilters {
    std::vector<GtkFileFilter*> filters;
    const std::vector<TlFileDialog::Format>* formats;
};

// Picking another format renames the file to match it, as the user sees before saving.
void OnFilterChanged(GObject* object, GParamSpec*, gpointer data)
{
    const SaveFilters* save = static_cast<const SaveFilters*>(data);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(object);
    const auto found = std::find(save->filters.begin(), save->filters.end(), gtk_file_chooser_get_filter(chooser));
    if (found == save->filters.end())
        return;
    gchar* current = gtk_file_chooser_get_current_name(chooser);
    if (!current)
        return;
    const std::string name = current;
    g_free(current);
    const std::string renamed = TlFileDialog::SwapExtension(name, *save->formats, static_cast<size_t>(found - save->filters.begin()));
    if (renamed != name)
        gtk_file_chooser_set_current_name(chooser, renamed.c_str());
}

}  // namespace TlFileDialogDetail

std::vector<std::string> TlFileDialog::RunOpen(GtkWindow* parent, const std::string& title, const std::vector<Format>& formats)
{
    TlModalDialog::PrepareFileChooser(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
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
        for (GSList* item = files; item != nullptr; item = item->next) {
            paths.emplace_back(static_cast<char*>(item->data));
            g_free(item->data);
        }
        g_slist_free(files);
    }
    gtk_widget_destroy(dialog);
    return paths;
}

std::string TlFileDialog::RunSave(GtkWindow* parent, const std::string& title, const std::string& folder,
                                  const std::string& name, const std::vector<Format>& formats, size_t& format)
{
    TlModalDialog::PrepareFileChooser(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), parent, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    TlFileDialogDetail::SaveFilters save{TlFileDialogDetail::AddFilters(chooser, formats), &formats};
    const std::vector<GtkFileFilter*>& filters = save.filters;
    if (format < filters.size())
        gtk_file_chooser_set_filter(chooser, filters[format]);
    if (!folder.empty())
        gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    if (!name.empty())
        gtk_file_chooser_set_current_name(chooser, name.c_str());
    g_signal_connect(chooser, "notify::filter", G_CALLBACK(TlFileDialogDetail::OnFilterChanged), &save);
    std::string path;
    if (TlModalDialog::Run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (char* chosen = gtk_file_chooser_get_filename(chooser)) {
            path = chosen;
            g_free(chosen);
        }
        GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
        for (size_t i = 0; i < filters.size(); ++i) {
            if (filters[i] == filter)
                format = i;
        }
        if (!path.empty())
            path = ChooseFormat(path, formats, format);
    }
    gtk_widget_destroy(dialog);
    return path;
}

std::string TlFileDialog::WithExtension(const std::string& name, const Format& format)
{
    if (format.extensions.empty())
        return name;
    const std::string lower = TlFileDialogDetail::Lower(name);
    for (const std::string& extension : format.extensions) {
        const std::string suffix = "." + TlFileDialogDetail::Lower(extension);
        if (lower.size() > suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
            return name;
    }
    return name + "." + format.extensions.front();
}

std::string TlFileDialog::SwapExtension(const std::string& name, const std::vector<Format>& formats, size_t format)
{
    if (format >= formats.size() || formats[format].extensions.empty())
        return name;
    const std::string lower = TlFileDialogDetail::Lower(name);
    size_t longest = 0;
    for (const Format& known : formats) {
        for (const std::string& extension : known.extensions) {
            const std::string suffix = "." + TlFileDialogDetail::Lower(extension);
            if (suffix.size() > longest && lower.size() > suffix.size() &&
                lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0)
                longest = suffix.size();
        }
    }
    if (longest == 0)
        return name;
    return name.substr(0, name.size() - longest) + "." + formats[format].extensions.front();
}

std::string TlFileDialog::ChooseFormat(const std::string& name, const std::vector<Format>& formats, size_t& format)
{
    if (format < formats.size() && WithExtension(name, formats[format]) == name)
        return name;
    for (size_t i = 0; i < formats.size(); ++i) {
        if (!formats[i].extensions.empty() && WithExtension(name, formats[i]) == name) {
            format = i;
            return name;
        }
    }
    return format < formats.size() ? WithExtension(name, formats[format]) : name;
}

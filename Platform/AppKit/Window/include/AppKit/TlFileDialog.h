// Modal open and save dialogs with a choice of formats.
#pragma once

#include <string>
#include <vector>

typedef struct _GtkWindow GtkWindow;

class TlFileDialog {
public:
    struct Format {
        std::string name;                     // shown to the user
        std::vector<std::string> extensions;  // without the dot; the first is the one given to new names
    };

    // The paths the user chose to open (one at most unless multiple), none when cancelled.
    static std::vector<std::string> RunOpen(GtkWindow* parent, const std::string& title, const std::vector<Format>& formats,
                                            bool multiple = true);
    // The path to save to, empty when cancelled; format is the index of the chosen format in and
    // out, as ChooseFormat decides it.
    static std::string RunSave(GtkWindow* parent, const std::string& title, const std::string& folder,
                               const std::string& name, const std::vector<Format>& formats, size_t& format);
    // A name that ends with an extension of one of the formats keeps it and chooses that format
    // (the chosen one first); any other name gets the first extension of the chosen format.
    static std::string ChooseFormat(const std::string& name, const std::vector<Format>& formats, size_t& format);
    // The name with the format's first extension unless it already ends with one of the
    // format's extensions.
    static std::string WithExtension(const std::string& name, const Format& format);
    // The name as the save dialog shows it once the user picks another format: an extension of
    // one of the formats becomes the picked format's first; any other name stays.
    static std::string SwapExtension(const std::string& name, const std::vector<Format>& formats, size_t format);
};

/*
 * Walks the text once with Pango's break attributes and collects byte offsets that split stretches
 * offering no line break of their own.
 */
#include "AppKit/TlTextBreaks.h"

#include <pango/pango.h>

namespace TlTextBreaks {

std::vector<size_t> UnbrokenRunCuts(std::string_view utf8)
{
    std::vector<size_t> cuts;
    if (utf8.size() <= kLongestUnbrokenRun)
        return cuts;
    const auto characters = static_cast<size_t>(g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size())));
    // Pango also describes the position after the last character, hence the extra entry.
    std::vector<PangoLogAttr> breaks(characters + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1, pango_language_get_default(), breaks.data(),
                        static_cast<int>(breaks.size()));
    size_t stretch = 0;  // where the stretch, or its last run, starts
    const char* character = utf8.data();
    for (size_t i = 0; i < characters; ++i, character = g_utf8_next_char(character)) {
        const auto at = static_cast<size_t>(character - utf8.data());
        if (breaks[i].is_line_break || breaks[i].is_mandatory_break) {
            stretch = at;
        } else if (at - stretch >= kLongestUnbrokenRun && breaks[i].is_cursor_position) {
            // The limit counts bytes, but a cut waits for a cursor position: with a limit of 10
            // and three-byte characters it falls at 12.
            cuts.push_back(at);
            stretch = at;
        }
    }
    return cuts;
}

}  // namespace TlTextBreaks

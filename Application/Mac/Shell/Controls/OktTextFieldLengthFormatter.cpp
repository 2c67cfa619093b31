/*
 * Refuses insertions that would take an entry past a length counted in UTF-16 units. Attach
 * connects a formatter to "insert-text"; the handler asks IsPartialStringValid about the resulting
 * text and, on refusal, stops the signal before GTK's own handler inserts anything.
 */
#include "OktTextFieldLengthFormatter.h"

#include <gtk/gtk.h>

namespace OktTextFieldLengthFormatterDetail {
void Beep()
{
    if (GdkDisplay* display = gdk_display_get_default())
        gdk_display_beep(display);
}

void InsertText(GtkEditable* editable, const gchar* text, gint length, gint* position, gpointer data)
{
    // GTK gives the length in bytes, or a negative number for text that ends in a zero. The
    // inserted text is simply put after the current text, as only the total length matters.
    const auto* formatter = static_cast<const OktTextFieldLengthFormatter*>(data);
    const std::string current = gtk_entry_get_text(GTK_ENTRY(editable));
    const std::string inserted = length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(length));
    // The position is in characters; where the text goes does not change the length.
    (void)position;
    if (!formatter->IsPartialStringValid(current + inserted, nullptr))
        g_signal_stop_emission_by_name(editable, "insert-text");
}

// Runs when the signal connection goes away, which is at the latest with the entry, and so ends
// the formatter's life.
void Free(gpointer data, GClosure*)
{
    delete static_cast<OktTextFieldLengthFormatter*>(data);
}
}  // namespace OktTextFieldLengthFormatterDetail

// Counts each byte that is not a continuation byte, and four-byte leads twice. "é" (C3 A9) gives
// 1; an emoji starting with F0 gives 2. The text is not checked for valid UTF-8.
size_t OktTextFieldLengthFormatter::Utf16Length(const std::string& text)
{
    size_t units = 0;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80)
            ++units;
        // A four-byte sequence is a surrogate pair.
        if ((byte & 0xF8) == 0xF0)
            ++units;
    }
    return units;
}

bool OktTextFieldLengthFormatter::IsPartialStringValid(const std::string& proposed, std::string* error) const
{
    if (error != nullptr)
        error->clear();
    // Text exactly at the limit passes.
    if (m_limit != 0 && Utf16Length(proposed) > m_limit) {
        OktTextFieldLengthFormatterDetail::Beep();
        return false;
    }
    return true;
}

void OktTextFieldLengthFormatter::Attach(GtkEntry* entry, uint32_t limit)
{
    g_signal_connect_data(entry, "insert-text", G_CALLBACK(&OktTextFieldLengthFormatterDetail::InsertText),
                          new OktTextFieldLengthFormatter(limit), &OktTextFieldLengthFormatterDetail::Free, GConnectFlags(0));
}

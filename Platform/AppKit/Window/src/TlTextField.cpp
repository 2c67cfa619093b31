/*
 * Wraps a GTK text view as an editable field whose callers count in UTF-16 units while GTK counts
 * whole characters, so positions are converted on the way in and out. GTK signals arrive in
 * Signals, which refits the width, records undo and then tells the delegate. Text and selection
 * set through the setters raise m_quiet first, so the field does not report its own changes. Undo
 * works on whole-text snapshots: m_lastText must match the buffer after each change, because it
 * becomes the next undo step.
 */
#include "AppKit/TlTextField.h"

#include "AppKit/TlKeyMap.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

namespace TlTextFieldDetail {

// Borrowed, not owned: set and cleared by the focus signals, and cleared by the destructor so that
// it cannot outlive its field.
TlTextField* g_focused = nullptr;

// The space around the text on the left and right and on the top and bottom.
constexpr int kInsetSides = 3;
constexpr int kInsetEnds = 1;

// Tells the first half of a surrogate pair. The second half, 0xDC00 to 0xDFFF, is tested where it
// is needed, and only the two halves side by side make one character.
bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

}  // namespace TlTextFieldDetail

// The GTK callbacks, nested in the class so that they can reach its private members. The data
// pointer is the field, except in the handlers that leave it unnamed.
struct TlTextField::Signals {
    // Runs after the buffer has already changed, so the text before the edit survives only in
    // m_lastText. The delegate comes last and finds the width fitted and the undo step recorded.
    // Undo and Redo come through here as well, since they do not raise m_quiet.
    static void Changed(GtkTextBuffer*, gpointer data)
    {
        auto* field = static_cast<TlTextField*>(data);
        if (field->m_quiet > 0)
            return;
        field->FitWidth();
        field->RecordUndo();
        if (field->m_delegate != nullptr)
            field->m_delegate->TextFieldChanged();
    }
    static void MarkSet(GtkTextBuffer*, GtkTextIter*, GtkTextMark* mark, gpointer data)
    {
        auto* field = static_cast<TlTextField*>(data);
        if (field->m_quiet > 0 || field->m_delegate == nullptr)
            return;
        // The signal comes for any mark, and anonymous ones have a null name. Only the caret and
        // the other end of the selection matter here. One selection change can set both marks and
        // so notify the delegate twice.
        const char* name = gtk_text_mark_get_name(mark);
        if (name != nullptr && (std::string(name) == "insert" || std::string(name) == "selection_bound"))
            field->m_delegate->TextFieldSelectionChanged();
    }
    // Connected handlers run before the view's own key handling, so the delegate has first say.
    // TRUE ends the event there and the view never types the key; FALSE lets the view and its
    // input method have it.
    static gboolean Key(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        auto* field = static_cast<TlTextField*>(data);
        if (field->m_delegate == nullptr)
            return FALSE;
        const uint16_t key = TlKeyMap::KeyFromKeyValue(event->keyval, event->state);
        return field->m_delegate->TextFieldKey(key, TlKeyMap::ModifiersFromState(event->state)) ? TRUE : FALSE;
    }
    // The field's selection is the edited text's own: it is not offered as the X primary
    // selection, whose next owner (another field taking the keyboard) would clear it. The view
    // adds the primary clipboard as it is realized and takes it away again as it is unrealized.
    static void Realized(GtkWidget* view, gpointer)
    {
        gtk_text_buffer_remove_selection_clipboard(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                                   gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY));
    }
    static void Unrealizing(GtkWidget* view, gpointer)
    {
        // Puts back what Realized took away, so that the view's own removal, which follows, finds
        // the clipboard it expects.
        gtk_text_buffer_add_selection_clipboard(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)),
                                                gtk_widget_get_clipboard(view, GDK_SELECTION_PRIMARY));
    }
    // The field always inserts: the text view's overwrite mode is never switched on.
    static void ToggleOverwrite(GtkTextView* view, gpointer) { g_signal_stop_emission_by_name(view, "toggle-overwrite"); }
    static gboolean FocusIn(GtkWidget*, GdkEvent*, gpointer data)
    {
        // Returning FALSE here and in FocusOut lets the view do its own focus work, such as
        // showing or hiding the caret.
        TlTextFieldDetail::g_focused = static_cast<TlTextField*>(data);
        return FALSE;
    }
    static gboolean FocusOut(GtkWidget*, GdkEvent*, gpointer data)
    {
        // Clears only its own entry: if another field has already reported its focus, that newer
        // entry must stay.
        if (TlTextFieldDetail::g_focused == data)
            TlTextFieldDetail::g_focused = nullptr;
        return FALSE;
    }
};

TlTextField::TlTextField(TlTextFieldDelegate* delegate) : m_delegate(delegate)
{
    m_view = gtk_text_view_new();
    // Turns the floating reference into one the field owns, so the view survives being taken out
    // of a container until the destructor releases it.
    g_object_ref_sink(m_view);
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_view), GTK_WRAP_NONE);
    // Tab moves the keyboard focus on instead of entering a tab character.
    gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(m_view), FALSE);
    // Aligned to the start, the view keeps the size it asks for instead of filling its container,
    // so FitWidth decides the width.
    gtk_widget_set_halign(m_view, GTK_ALIGN_START);
    gtk_widget_set_valign(m_view, GTK_ALIGN_START);
    // The space around the text is the view's margins, not CSS border and padding: GTK reads
    // those only as it draws, after the view was first sized, and would size it again a frame
    // later. The margins take the text's background on every side.
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(m_view), TlTextFieldDetail::kInsetSides);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(m_view), TlTextFieldDetail::kInsetSides);
    gtk_text_view_set_top_margin(GTK_TEXT_VIEW(m_view), TlTextFieldDetail::kInsetEnds);
    gtk_text_view_set_bottom_margin(GTK_TEXT_VIEW(m_view), TlTextFieldDetail::kInsetEnds);
    // The buffer belongs to the view, so the field holds no reference of its own and fetches it
    // whenever it is needed.
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    g_signal_connect(buffer, "changed", G_CALLBACK(&Signals::Changed), this);
    g_signal_connect(buffer, "mark-set", G_CALLBACK(&Signals::MarkSet), this);
    g_signal_connect(m_view, "key-press-event", G_CALLBACK(&Signals::Key), this);
    g_signal_connect(m_view, "toggle-overwrite", G_CALLBACK(&Signals::ToggleOverwrite), this);
    g_signal_connect(m_view, "focus-in-event", G_CALLBACK(&Signals::FocusIn), this);
    g_signal_connect(m_view, "focus-out-event", G_CALLBACK(&Signals::FocusOut), this);
    g_signal_connect_after(m_view, "realize", G_CALLBACK(&Signals::Realized), this);
    g_signal_connect(m_view, "unrealize", G_CALLBACK(&Signals::Unrealizing), this);
    // Two providers, because loading new CSS replaces all that a provider held: SetText can change
    // the font without losing the background, and SetBackground the reverse.
    m_fontStyle = gtk_css_provider_new();
    m_backgroundStyle = gtk_css_provider_new();
    GtkStyleContext* style = gtk_widget_get_style_context(m_view);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(m_fontStyle), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(m_backgroundStyle), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// Takes the view apart while the field's members are still intact. The handlers go before the view
// is unparented and destroyed, since both can emit signals that would otherwise call into a field
// being destroyed.
TlTextField::~TlTextField()
{
    if (TlTextFieldDetail::g_focused == this)
        TlTextFieldDetail::g_focused = nullptr;
    // Taking down a realized view unrealizes it, but by then the handler is disconnected. The
    // primary clipboard is therefore put back by hand first.
    if (gtk_widget_get_realized(m_view))
        Signals::Unrealizing(m_view, this);
    g_signal_handlers_disconnect_by_data(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view)), this);
    g_signal_handlers_disconnect_by_data(m_view, this);
    if (GtkWidget* parent = gtk_widget_get_parent(m_view))
        gtk_container_remove(GTK_CONTAINER(parent), m_view);
    // The container's reference may be gone by now; the field's own keeps the view valid for this
    // call and is released next.
    gtk_widget_destroy(m_view);
    g_object_unref(m_view);
    g_object_unref(m_fontStyle);
    g_object_unref(m_backgroundStyle);
}

TlTextField* TlTextField::GetFocused()
{
    return TlTextFieldDetail::g_focused;
}

// Gives an empty string if the conversion fails, as it does for a surrogate without its partner.
// The length comes from the converter, not from a search for the terminator.
std::string TlTextField::ToUtf8(const std::u16string& text)
{
    glong written = 0;
    gchar* utf8 = g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text.data()), static_cast<glong>(text.size()), nullptr, &written, nullptr);
    std::string result = utf8 != nullptr ? std::string(utf8, static_cast<size_t>(written)) : std::string();
    g_free(utf8);
    return result;
}

// The reverse of ToUtf8, also empty on failure. GLib allocates the converted text, so it is copied
// and then freed.
std::u16string TlTextField::FromUtf8(const std::string& text)
{
    glong written = 0;
    gunichar2* utf16 = g_utf8_to_utf16(text.data(), static_cast<glong>(text.size()), nullptr, &written, nullptr);
    std::u16string result = utf16 != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(utf16), static_cast<size_t>(written))
                                             : std::u16string();
    g_free(utf16);
    return result;
}

// Turns a UTF-16 index into the character offset GTK iterators take. Indexes outside the text are
// clamped to its ends. Take the units a, high, low, b: index 3 gives 2, because the low half adds
// nothing to the count, and index 2, inside the pair, steps back and gives 1.
int32_t TlTextField::CharacterOffsetFromUtf16(const std::u16string& text, int32_t index)
{
    const auto isLow = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    int32_t end = std::clamp(index, 0, static_cast<int32_t>(text.size()));
    // Inside a pair: the character the pair makes.
    if (end > 0 && end < static_cast<int32_t>(text.size()) && isLow(text[end]) && TlTextFieldDetail::IsHighSurrogate(text[end - 1]))
        --end;
    int32_t offset = 0;
    for (int32_t i = 0; i < end; ++i) {
        // The low half of a pair was counted with its high half. A surrogate without a partner
        // still counts as one.
        if (i > 0 && isLow(text[i]) && TlTextFieldDetail::IsHighSurrogate(text[i - 1]))
            continue;
        ++offset;
    }
    return offset;
}

// The way back from a GTK offset to a UTF-16 index. In the units a, high, low, b, offset 2 steps
// over a by one and the pair by two and gives 3. An offset past the end gives the length, a
// negative one 0.
int32_t TlTextField::Utf16FromCharacterOffset(const std::u16string& text, int32_t offset)
{
    int32_t index = 0;
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t character = 0; character < offset && index < length; ++character) {
        const bool pair = index + 1 < length && TlTextFieldDetail::IsHighSurrogate(text[index]) && text[index + 1] >= 0xDC00 &&
                          text[index + 1] <= 0xDFFF;
        index += pair ? 2 : 1;
    }
    return index;
}

// Builds a new string from the whole buffer at each call, so methods that convert several
// positions read it once and reuse it.
std::u16string TlTextField::GetText() const
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::u16string result = FromUtf8(text != nullptr ? text : "");
    g_free(text);
    return result;
}

// Each pair is a start and a count in UTF-16 units. The list replaces the earlier one and is kept,
// because setting new text drops the marks and SetText has to apply them again.
void TlTextField::SetMisspelledRanges(const std::vector<std::pair<int32_t, int32_t>>& ranges)
{
    m_misspelled = ranges;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    GtkTextTagTable* table = gtk_text_buffer_get_tag_table(buffer);
    // Made on first use. Once added, the tag table holds the only reference, so the member is a
    // borrowed pointer that lives as long as the table.
    if (m_misspelledTag == nullptr) {
        const GdkRGBA red{0.9, 0.1, 0.1, 1.0};
        m_misspelledTag = gtk_text_tag_new(nullptr);
        g_object_set(m_misspelledTag, "underline", PANGO_UNDERLINE_ERROR, "underline-rgba", &red, nullptr);
        gtk_text_tag_table_add(table, m_misspelledTag);
        g_object_unref(m_misspelledTag);
    }
    // Above the formatting runs, whose underline it replaces.
    gtk_text_tag_set_priority(m_misspelledTag, gtk_text_tag_table_get_size(table) - 1);
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    // Clears the former marks over the whole text, or words no longer listed would stay
    // underlined.
    gtk_text_buffer_remove_tag(buffer, m_misspelledTag, &start, &end);
    const std::u16string text = GetText();
    const auto length = static_cast<int32_t>(text.size());
    for (const auto& [first, count] : ranges) {
        // A range that does not fit is skipped, not shortened: in a text of 5 units, start 3 with
        // count 2 is marked and start 3 with count 3 is not.
        if (first < 0 || count <= 0 || first + count > length)
            continue;
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(buffer, &from, CharacterOffsetFromUtf16(text, first));
        gtk_text_buffer_get_iter_at_offset(buffer, &to, CharacterOffsetFromUtf16(text, first + count));
        gtk_text_buffer_apply_tag(buffer, m_misspelledTag, &from, &to);
    }
}

// Replaces text and formatting together. Run positions are UTF-16 units into the new text. The
// undo and redo lists are left as they are.
void TlTextField::SetText(const std::u16string& text, const std::vector<TlTextRun>& runs)
{
    // A count and not a flag, so quiet sections may nest. Each raise needs its matching decrease,
    // or the field stops reporting edits for good.
    ++m_quiet;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    const std::string utf8 = ToUtf8(text);
    gtk_text_buffer_set_text(buffer, utf8.c_str(), static_cast<gint>(utf8.size()));
    GtkTextTagTable* table = gtk_text_buffer_get_tag_table(buffer);
    // The table held the last reference to these tags, so the pointers are dead after this and the
    // list is emptied at once.
    for (GtkTextTag* old : m_tags)
        gtk_text_tag_table_remove(table, old);
    m_tags.clear();
    for (const TlTextRun& run : runs) {
        GtkTextTag* tag = gtk_text_tag_new(nullptr);
        // The top byte is ignored and text is drawn opaque: 0xFF336699 gives 0.2, 0.4 and 0.6.
        GdkRGBA colour{((run.argb >> 16) & 0xFF) / 255.0, ((run.argb >> 8) & 0xFF) / 255.0, (run.argb & 0xFF) / 255.0, 1.0};
        // The map draws a point as one pixel at 100 %; GTK's points follow the screen's resolution.
        PangoFontDescription* font = pango_font_description_new();
        pango_font_description_set_family(font, run.family.empty() ? "Sans" : run.family.c_str());
        // Absolute sizes are in Pango units, 1024 to the pixel, so size 12 becomes 12288.
        pango_font_description_set_absolute_size(font, run.size * PANGO_SCALE);
        pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_style(font, run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        g_object_set(tag, "font-desc", font, "underline", run.underline ? PANGO_UNDERLINE_SINGLE : PANGO_UNDERLINE_NONE,
                     "strikethrough", run.strikethrough ? TRUE : FALSE, "foreground-rgba", &colour, nullptr);
        pango_font_description_free(font);
        gtk_text_tag_table_add(table, tag);
        // The table keeps the tag alive from here on; m_tags only remembers which ones to remove
        // next time. Where runs overlap, the later one wins, as its tag has the higher priority.
        g_object_unref(tag);
        m_tags.push_back(tag);
        GtkTextIter from, to;
        gtk_text_buffer_get_iter_at_offset(buffer, &from, CharacterOffsetFromUtf16(text, run.start));
        gtk_text_buffer_get_iter_at_offset(buffer, &to, CharacterOffsetFromUtf16(text, run.start + run.length));
        gtk_text_buffer_apply_tag(buffer, tag, &from, &to);
    }
    // Typing takes the font of the first run.
    if (!runs.empty()) {
        const TlTextRun& run = runs.front();
        char css[256];
        std::snprintf(css, sizeof css, "textview { font-family: \"%s\"; font-size: %.2fpx; }",
                      run.family.empty() ? "Sans" : run.family.c_str(), run.size);
        gtk_css_provider_load_from_data(m_fontStyle, css, -1, nullptr);
    }
    // The next edit by the user then has this text to go back to.
    m_lastText = text;
    // The stored ranges may come from the previous text; those that no longer fit are skipped. The
    // list is passed to the method that assigns it, which leaves a vector unchanged.
    SetMisspelledRanges(m_misspelled);
    --m_quiet;
    // Measured last, once the new text has its fonts.
    FitWidth();
}

// Inserts at a UTF-16 index, clamped to the text, without telling the delegate or adding an undo
// step.
void TlTextField::Insert(int32_t position, const std::u16string& text)
{
    ++m_quiet;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    const std::u16string current = GetText();
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(buffer, &at, CharacterOffsetFromUtf16(current, position));
    const std::string utf8 = ToUtf8(text);
    gtk_text_buffer_insert(buffer, &at, utf8.c_str(), static_cast<gint>(utf8.size()));
    // Read back from the buffer so that the next undo snapshot includes the insertion; undoing a
    // later edit then returns to the text with it.
    m_lastText = GetText();
    --m_quiet;
    FitWidth();
}

// Positions are UTF-16 units and are clamped. The caret may lie before the anchor, and equal
// values give a plain caret.
void TlTextField::SetSelection(int32_t caret, int32_t anchor)
{
    ++m_quiet;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    const std::u16string text = GetText();
    GtkTextIter insert, bound;
    gtk_text_buffer_get_iter_at_offset(buffer, &insert, CharacterOffsetFromUtf16(text, caret));
    gtk_text_buffer_get_iter_at_offset(buffer, &bound, CharacterOffsetFromUtf16(text, anchor));
    // Moves both marks in one call, so no passing selection between the old and new ends is made.
    gtk_text_buffer_select_range(buffer, &insert, &bound);
    --m_quiet;
}

// Keeps the direction: after a backward selection the caret is less than the anchor. Without a
// selection both are the same.
void TlTextField::GetSelection(int32_t& caret, int32_t& anchor) const
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    const std::u16string text = GetText();
    GtkTextIter insert, bound;
    gtk_text_buffer_get_iter_at_mark(buffer, &insert, gtk_text_buffer_get_insert(buffer));
    gtk_text_buffer_get_iter_at_mark(buffer, &bound, gtk_text_buffer_get_selection_bound(buffer));
    caret = Utf16FromCharacterOffset(text, gtk_text_iter_get_offset(&insert));
    anchor = Utf16FromCharacterOffset(text, gtk_text_iter_get_offset(&bound));
}

// Only the colour bytes are used, so 0xFF336699 becomes #336699. Loading it replaces the colour
// set before.
void TlTextField::SetBackground(uint32_t argb)
{
    char css[200];
    std::snprintf(css, sizeof css,
                  "textview text { background-color: #%02x%02x%02x; }",
                  (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    gtk_css_provider_load_from_data(m_backgroundStyle, css, -1, nullptr);
}

void TlTextField::SetMinimumSize(double width, double height)
{
    m_minimumWidth = width;
    m_minimumHeight = height;
    FitWidth();
}

// Zero or less means no limit, and the text then never wraps.
void TlTextField::SetMaximumWidth(double width)
{
    m_maximumWidth = width;
    FitWidth();
}

// Measures the text as if nothing wrapped, with wrapping switched off for the while and restored
// at the end. The view is altered for a moment although the method is const. The width is that of
// the widest line and the height the sum of the line heights.
void TlTextField::GetUnwrappedSize(double& width, double& height) const
{
    GtkTextView* view = GTK_TEXT_VIEW(m_view);
    const GtkWrapMode mode = gtk_text_view_get_wrap_mode(view);
    if (mode != GTK_WRAP_NONE)
        gtk_text_view_set_wrap_mode(view, GTK_WRAP_NONE);
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(view);
    GtkTextIter line;
    gtk_text_buffer_get_start_iter(buffer, &line);
    width = 0.0;
    height = 0.0;
    // The body runs before the test, so an empty text is still measured as one line.
    do {
        GtkTextIter end = line;
        // Already at a line's end, as on an empty line, the forward call would run on to the end
        // of the next one.
        if (!gtk_text_iter_ends_line(&end))
            gtk_text_iter_forward_to_line_end(&end);
        GdkRectangle at;
        gtk_text_view_get_iter_location(view, &end, &at);
        // Each paragraph is one line here; the layout measures it on demand.
        width = std::max(width, static_cast<double>(at.x + at.width));
        height += at.height;
    } while (gtk_text_iter_forward_line(&line));
    // The locations count the left margin: the text's own width.
    width -= TlTextFieldDetail::kInsetSides;
    if (mode != GTK_WRAP_NONE)
        gtk_text_view_set_wrap_mode(view, mode);
}

// Chooses between unwrapped and wrapped text and asks for the matching size. It must run after any
// change to the text, its fonts or the limits.
void TlTextField::FitWidth()
{
    double width = m_minimumWidth;
    GtkWrapMode mode = GTK_WRAP_NONE;
    if (m_maximumWidth > 0.0) {
        double natural = 0.0;
        double height = 0.0;
        GetUnwrappedSize(natural, height);
        // The caret after the last character needs a little room.
        if (natural + 2.0 > m_maximumWidth) {
            mode = GTK_WRAP_WORD_CHAR;
            width = std::max(width, m_maximumWidth);
        }
    }
    GtkTextView* view = GTK_TEXT_VIEW(m_view);
    if (gtk_text_view_get_wrap_mode(view) != mode)
        gtk_text_view_set_wrap_mode(view, mode);
    // A size request is a lower bound, so unwrapped text wider than the minimum still gets its
    // room. Adding a half rounds: 120.6 asks for 121.
    gtk_widget_set_size_request(m_view, static_cast<int>(width + 0.5), static_cast<int>(m_minimumHeight + 0.5));
}

// Gives the place of a character relative to the view's own corner, scrolling included. The index
// is in UTF-16 units and is clamped; at the end of the text it gives the place after the last
// character.
TlRect TlTextField::GetCharacterRect(int32_t index) const
{
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_offset(buffer, &at, CharacterOffsetFromUtf16(GetText(), index));
    GdkRectangle location{};
    gtk_text_view_get_iter_location(GTK_TEXT_VIEW(m_view), &at, &location);
    int x = 0, y = 0;
    gtk_text_view_buffer_to_window_coords(GTK_TEXT_VIEW(m_view), GTK_TEXT_WINDOW_WIDGET, location.x, location.y, &x, &y);
    return TlRect{static_cast<double>(x), static_cast<double>(y), static_cast<double>(location.width), static_cast<double>(location.height)};
}

// Does not touch g_focused itself: that follows when GTK reports the focus.
void TlTextField::GrabFocus()
{
    gtk_widget_grab_focus(m_view);
}

// Saves the text from before the edit. When "ab" becomes "abc", "ab" goes on the undo list and
// m_lastText becomes "abc". A new edit also ends what could be redone.
void TlTextField::RecordUndo()
{
    if (m_restoring)
        return;
    m_undo.push_back(m_lastText);
    m_redo.clear();
    m_lastText = GetText();
}

// Serves both directions: the present text goes on one list and the last snapshot of the other is
// put in its place. Snapshots hold text alone, without runs or selection. Returns false, with
// nothing changed, when there is no step left.
bool TlTextField::Step(std::vector<std::u16string>& from, std::vector<std::u16string>& to)
{
    if (from.empty())
        return false;
    to.push_back(GetText());
    const std::u16string text = from.back();
    from.pop_back();
    // Setting the text fires Changed, which would record the step as a new edit and clear the redo
    // list. The flag stops only that; the width is still fitted and the delegate still told.
    m_restoring = true;
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_view));
    const std::string utf8 = ToUtf8(text);
    gtk_text_buffer_set_text(buffer, utf8.c_str(), static_cast<gint>(utf8.size()));
    m_lastText = text;
    m_restoring = false;
    return true;
}

bool TlTextField::Undo()
{
    return Step(m_undo, m_redo);
}

bool TlTextField::Redo()
{
    return Step(m_redo, m_undo);
}

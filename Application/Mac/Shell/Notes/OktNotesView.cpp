#include "OktNotesView.h"

#include "CString.h"
#include "CktGraphicsImage.h"
#include "CktMessageBox.h"
#include "CktNotesHtml.h"
#include "CktNotesLinkForms.h"
#include "CktQuartzGraphicsContext.h"
#include "CktSpellChecker.h"
#include "OktColorWell.h"
#include "OktNotesTablePanel.h"

#include <AppKit/TlExceptionGuard.h>
#include <CoreFoundation/CFString.h>
#include <AppKit/TlTextBreaks.h>
#include <Foundation/TlNotificationCenter.h>
#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

constexpr const char* kNotesPictureKey = "tl-notes-picture";
constexpr const char* kNotesBulletMarker = "\t\xE2\x80\xA2\t";
constexpr const char* kNotesMarkerTag = "bullet-marker";
// Words the spell checker does not know, underlined while spelling is checked as one types.
constexpr const char* kNotesMisspelledTag = "misspelled";
constexpr const char* kNotesObjectChar = "\xEF\xBF\xBC";
// GTK lays a paragraph out whole, again after each change to it, and Pango keeps its width in
// 32-bit units: a paragraph longer than this many bytes goes on in a new line of the buffer
// after its next space, or between two characters once a line holds twice as many bytes
// without a space. The line break the tag marks is no character of the notes.
constexpr size_t kNotesLongestLineAtSpace = 16384;
constexpr size_t kNotesLongestLine = 2 * kNotesLongestLineAtSpace;
constexpr const char* kNotesJoinedTag = "line-joined";
// Tags that change nothing shown but end Pango's runs at the cuts of long stretches without a
// break, the two taking turns so that each run is a run of its own.
constexpr const char* kNotesRunCutTags[] = {"run-cut:0", "run-cut:1"};
constexpr double kNotesPixelsPerPoint = 96.0 / 72.0;
constexpr size_t kNotesUndoDepth = 100;
// Edits closer together than this are undone together.
constexpr int64_t kNotesUndoPause = 1000000;

bool NotesTagIs(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}

bool NotesIsParagraphTag(const std::string& name)
{
    return NotesTagIs(name, "p-");
}

// Tags of the view's own that are no format of the text.
bool NotesIsLayoutTag(const std::string& name)
{
    return name == kNotesJoinedTag || NotesTagIs(name, "run-cut:");
}

// The length of the longest start of the text that fits in a line holding that many bytes of
// its paragraph, and whether the line ends after it: after the first space past the line's
// length, or at the start of a character past its longest.
size_t NotesLineFits(std::string_view text, size_t held, bool& ends)
{
    ends = false;
    if (held + text.size() <= kNotesLongestLineAtSpace)
        return text.size();
    const size_t from = held < kNotesLongestLineAtSpace ? kNotesLongestLineAtSpace - held : 0;
    const size_t longest = held < kNotesLongestLine ? kNotesLongestLine - held : 0;
    const size_t space = text.find(' ', from);
    if (space != std::string_view::npos && space < longest) {
        ends = true;
        return space + 1;
    }
    if (text.size() <= longest)
        return text.size();
    // Marks and joiners stay with the character before them.
    size_t at = longest;
    while (at < text.size()) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) {
            ++at;
            continue;
        }
        const gunichar c = g_utf8_get_char_validated(text.data() + at, static_cast<gssize>(text.size() - at));
        const char* previous = g_utf8_find_prev_char(text.data(), text.data() + at);
        const gunichar before = previous != nullptr ? g_utf8_get_char_validated(previous, text.data() + at - previous) : 0;
        if (!g_unichar_ismark(c) && c != 0x200D && before != 0x200D && !(c >= 0xFE00 && c <= 0xFE0F))
            break;
        at = static_cast<size_t>(g_utf8_next_char(text.data() + at) - text.data());
    }
    ends = at < text.size();
    return std::min(at, text.size());
}

std::string NotesHex(uint32_t rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", rgb & 0xFFFFFFu);
    return text;
}

std::string NotesTagName(GtkTextTag* tag)
{
    gchar* name = nullptr;
    g_object_get(tag, "name", &name, nullptr);
    std::string result = name != nullptr ? name : "";
    g_free(name);
    return result;
}

std::vector<std::string> NotesTagsAt(const GtkTextIter* iter)
{
    std::vector<std::string> names;
    GSList* tags = gtk_text_iter_get_tags(iter);
    for (GSList* item = tags; item != nullptr; item = item->next)
        names.push_back(NotesTagName(GTK_TEXT_TAG(item->data)));
    g_slist_free(tags);
    return names;
}

CktNotesTextFormat NotesFormatOfTags(const std::vector<std::string>& names)
{
    CktNotesTextFormat format;
    for (const std::string& name : names) {
        if (name == "b")
            format.bold = true;
        else if (name == "i")
            format.italic = true;
        else if (name == "u")
            format.underline = true;
        else if (NotesTagIs(name, "family:"))
            format.family = name.substr(7);
        else if (NotesTagIs(name, "size:"))
            format.size = std::atof(name.c_str() + 5);
        else if (NotesTagIs(name, "fg:")) {
            format.hasColor = true;
            format.color = static_cast<uint32_t>(std::strtoul(name.c_str() + 3, nullptr, 16));
        } else if (NotesTagIs(name, "bg:")) {
            format.hasBackground = true;
            format.background = static_cast<uint32_t>(std::strtoul(name.c_str() + 3, nullptr, 16));
        } else if (NotesTagIs(name, "link:"))
            format.link = name.substr(5);
    }
    return format;
}

void NotesFreePicture(gpointer picture)
{
    delete static_cast<CktNotesPicture*>(picture);
}

}  // namespace

namespace OktNotesViewHtml {

// The selection copied for other programs as HTML.
guint8* Serialize(GtkTextBuffer*, GtkTextBuffer*, const GtkTextIter* start, const GtkTextIter* end, gsize* length, gpointer)
{
    const std::string html = CktNotesHtml::Write(OktNotesView::GetRichText(start, end));
    auto* bytes = static_cast<guint8*>(g_malloc(html.size() + 1));
    std::memcpy(bytes, html.data(), html.size());
    bytes[html.size()] = 0;
    *length = html.size();
    return bytes;
}

// HTML of another program pasted with its formats; HTML without text is pasted as text. HTML
// larger than the notes read is not pasted at all, and the user is told why once the paste is over.
gboolean Deserialize(GtkTextBuffer*, GtkTextBuffer* content, GtkTextIter* at, const guint8* data, gsize length, gboolean, gpointer self,
                     GError** error)
{
    auto* view = static_cast<OktNotesView*>(self);
    if (content == view->GetBuffer() && length > CktNotesHtml::kMaxHtmlBytes) {
        g_idle_add(
            +[](gpointer) -> gboolean {
                TlExceptionGuard::Run("telling of a refused paste", [] {
                    CString message;
                    message.LoadString(CFSTR("IDS_NOTES_PASTE_TOO_LARGE"));
                    CktMessageBox::Show(message, static_cast<uint32_t>(CktMessageBox::kOk) | static_cast<uint32_t>(CktMessageBox::kIconWarning));
                });
                return G_SOURCE_REMOVE;
            },
            nullptr);
        // Handled: GTK would otherwise paste the text offered beside it.
        return TRUE;
    }
    CktNotesRichText text;
    if (content != view->GetBuffer() || !CktNotesHtml::Read(std::string(reinterpret_cast<const char*>(data), length), text)) {
        g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_INVALID_DATA, "The HTML holds no text.");
        return FALSE;
    }
    view->InsertRichText(at, text);
    return TRUE;
}

}  // namespace OktNotesViewHtml

OktNotesView::OktNotesView(Handlers handlers) : m_handlers(std::move(handlers))
{
    m_buffer = gtk_text_buffer_new(nullptr);
    m_view = gtk_text_view_new_with_buffer(m_buffer);
    g_object_ref_sink(m_view);
    gtk_widget_set_name(m_view, "notes-view");
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_view), GTK_WRAP_WORD_CHAR);
    gtk_text_view_set_left_margin(GTK_TEXT_VIEW(m_view), 6);
    gtk_text_view_set_right_margin(GTK_TEXT_VIEW(m_view), 6);
    gtk_text_view_set_top_margin(GTK_TEXT_VIEW(m_view), 4);
    gtk_text_view_set_editable(GTK_TEXT_VIEW(m_view), FALSE);
    gtk_widget_set_has_tooltip(m_view, TRUE);
    PangoFontDescription* font = pango_font_description_from_string("Helvetica 12");
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_override_font(m_view, font);
    G_GNUC_END_IGNORE_DEPRECATIONS
    pango_font_description_free(font);
    Tag(kNotesMarkerTag);
    OktColorWell::RegisterNoAlphaTag(kNotesColorWellTag);
    // Other programs exchange rich text with the notes as HTML.
    gtk_text_buffer_register_serialize_format(m_buffer, "text/html", OktNotesViewHtml::Serialize, this, nullptr);
    gtk_text_buffer_register_deserialize_format(m_buffer, "text/html", OktNotesViewHtml::Deserialize, this, nullptr);

    g_signal_connect(m_buffer, "changed", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                         auto* view = static_cast<OktNotesView*>(self);
                         if (!view->m_loading)
                             view->m_edited = true;
                     }),
                     this);
    g_signal_connect(m_buffer, "begin-user-action", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                         auto* view = static_cast<OktNotesView*>(self);
                         if (!view->m_loading)
                             view->RememberForUndo(false);
                     }),
                     this);
    // Typed text continues the character format before it (links excepted), changed by the
    // formats chosen at the insertion point.
    g_signal_connect_after(m_buffer, "insert-text",
                           G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter* end, gchar* text, gint length, gpointer self) {
                               auto* view = static_cast<OktNotesView*>(self);
                               if (view->m_loading)
                                   return;
                               GtkTextIter start = *end;
                               gtk_text_iter_backward_chars(&start, static_cast<gint>(g_utf8_strlen(text, length)));
                               std::vector<std::string> names;
                               GtkTextIter before = start;
                               if (gtk_text_iter_backward_char(&before) && gtk_text_iter_get_line(&before) == gtk_text_iter_get_line(&start))
                                   names = NotesTagsAt(&before);
                               const bool typing = gtk_text_iter_get_offset(&start) == view->m_typingOffset;
                               for (const std::string& name : names) {
                                   if (NotesIsParagraphTag(name) || NotesTagIs(name, "link:") || name == kNotesMarkerTag ||
                                       name == kNotesMisspelledTag || NotesIsLayoutTag(name))
                                       continue;
                                   if (typing && std::find(view->m_typingOff.begin(), view->m_typingOff.end(), name) != view->m_typingOff.end())
                                       continue;
                                   gtk_text_buffer_apply_tag(view->m_buffer, view->Tag(name), &start, end);
                               }
                               if (typing) {
                                   for (const std::string& name : view->m_typingOn)
                                       gtk_text_buffer_apply_tag(view->m_buffer, view->Tag(name), &start, end);
                                   view->m_typingOffset = gtk_text_iter_get_offset(end);
                               }
                               if (static_cast<size_t>(length) > kNotesLongestLineAtSpace)
                                   view->SplitLongLines(gtk_text_iter_get_line(&start), end);
                           }),
                           this);
    g_signal_connect(m_buffer, "mark-set", G_CALLBACK(+[](GtkTextBuffer* buffer, GtkTextIter* location, GtkTextMark* mark, gpointer self) {
                         auto* view = static_cast<OktNotesView*>(self);
                         if (mark == gtk_text_buffer_get_insert(buffer) && gtk_text_iter_get_offset(location) != view->m_typingOffset) {
                             view->m_typingOn.clear();
                             view->m_typingOff.clear();
                             view->m_typingOffset = -1;
                         }
                     }),
                     this);
    g_signal_connect(m_view, "focus-out-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         auto* view = static_cast<OktNotesView*>(self);
                         if (view->m_handlers.focusOut)
                             TlExceptionGuard::Run("saving the notes", view->m_handlers.focusOut);
                         view->FocusChanged(false);
                         return FALSE;
                     }),
                     this);
    ConnectFocusAndCopy();
    ConnectKeysAndLinks();
    ConnectPointerAndSpelling();
}

void OktNotesView::ConnectPointerAndSpelling()
{
    GtkTextTag* misspelled = Tag(kNotesMisspelledTag);
    g_object_set(misspelled, "underline", PANGO_UNDERLINE_ERROR, nullptr);
    g_signal_connect(m_view, "motion-notify-event", G_CALLBACK(+[](GtkWidget*, GdkEventMotion* event, gpointer self) -> gboolean {
                         static_cast<OktNotesView*>(self)->UpdatePointer(event->window, event->x, event->y);
                         return FALSE;
                     }),
                     this);
    g_signal_connect(m_buffer, "changed", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                         static_cast<OktNotesView*>(self)->ScheduleSpellingCheck();
                     }),
                     this);
    // The base class's switch, with the spelling items of a text's menu.
    g_signal_connect(m_view, "populate-popup", G_CALLBACK(+[](GtkTextView*, GtkWidget* popup, gpointer self) {
                         auto* view = static_cast<OktNotesView*>(self);
                         if (!GTK_IS_MENU(popup))
                             return;
                         GtkWidget* line = gtk_separator_menu_item_new();
                         gtk_widget_show(line);
                         gtk_menu_shell_append(GTK_MENU_SHELL(popup), line);
                         CString label;
                         label.LoadString(CFSTR("IDS_NOTES_CHECK_SPELLING_WHILE_TYPING"));
                         GtkWidget* item = gtk_check_menu_item_new_with_mnemonic(label.GetUTF8().c_str());
                         gtk_widget_set_name(item, "notes-spell-while-typing");
                         gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(item), view->m_spellWhileTyping);
                         g_signal_connect(item, "toggled", G_CALLBACK(+[](GtkCheckMenuItem*, gpointer data) {
                                              static_cast<OktNotesView*>(data)->ToggleContinuousSpellChecking();
                                          }),
                                          view);
                         gtk_widget_show(item);
                         gtk_menu_shell_append(GTK_MENU_SHELL(popup), item);
                     }),
                     this);
}

void OktNotesView::UpdatePointer(GdkWindow* window, double x, double y)
{
    GtkTextView* text = GTK_TEXT_VIEW(m_view);
    const GtkTextWindowType type = gtk_text_view_get_window_type(text, window);
    if (type != GTK_TEXT_WINDOW_TEXT && type != GTK_TEXT_WINDOW_WIDGET)
        return;
    int bx = 0;
    int by = 0;
    gtk_text_view_window_to_buffer_coords(text, type, static_cast<int>(x), static_cast<int>(y), &bx, &by);
    GtkTextIter at;
    const bool overLink = gtk_text_view_get_iter_at_location(text, &at, bx, by) && !NotesFormatOfTags(NotesTagsAt(&at)).link.empty();
    GdkWindow* textWindow = gtk_text_view_get_window(text, GTK_TEXT_WINDOW_TEXT);
    if (textWindow == nullptr)
        return;
    // Set at every move: the text view puts its own back when the pointer was hidden by typing.
    GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(m_view), overLink ? "pointer" : "text");
    if (cursor != gdk_window_get_cursor(textWindow))
        gdk_window_set_cursor(textWindow, cursor);
    if (cursor != nullptr)
        g_object_unref(cursor);
}

void OktNotesView::SetContinuousSpellChecking(bool on)
{
    if (on == m_spellWhileTyping)
        return;
    m_spellWhileTyping = on;
    // Switched off, the check only takes the marks away.
    if (on)
        ScheduleSpellingCheck();
    else
        CheckSpelling();
}

void OktNotesView::SetSpellingLanguage(uint16_t language)
{
    if (language == m_spellingLanguage)
        return;
    m_spellingLanguage = language;
    ScheduleSpellingCheck();
}

void OktNotesView::ScheduleSpellingCheck()
{
    if (!m_spellWhileTyping || m_spellingSource != 0)
        return;
    m_spellingSource = g_idle_add_full(
        G_PRIORITY_LOW,
        +[](gpointer self) -> gboolean {
            auto* view = static_cast<OktNotesView*>(self);
            view->m_spellingSource = 0;
            TlExceptionGuard::Run("checking the notes' spelling", [view] { view->CheckSpelling(); });
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void OktNotesView::CheckSpelling()
{
    if (m_spellingSource != 0)
        g_source_remove(m_spellingSource);
    m_spellingSource = 0;
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    gtk_text_buffer_remove_tag_by_name(m_buffer, kNotesMisspelledTag, &start, &end);
    if (!m_spellWhileTyping)
        return;
    // The checker counts UTF-16 units, the buffer characters; pictures are one character each.
    gchar* slice = gtk_text_buffer_get_slice(m_buffer, &start, &end, TRUE);
    const CString text(slice);
    g_free(slice);
    const char16_t* units = text.GetUTF16Ptr();
    const int32_t length = text.GetLength();
    std::vector<int> characterOf(static_cast<size_t>(length) + 1, 0);
    int character = 0;
    for (int32_t unit = 0; unit < length; ++unit) {
        characterOf[static_cast<size_t>(unit)] = character;
        const bool lead = units[unit] >= 0xD800 && units[unit] < 0xDC00 && unit + 1 < length;
        if (!lead)
            ++character;
    }
    characterOf[static_cast<size_t>(length)] = character;
    SktSpellingCheck found;
    CktWrittenAddresses addresses(text);
    for (int32_t position = 0; position < length;) {
        const int32_t word = CktSpellChecker::CheckSpelling(text, position, m_spellingLanguage, CktSpellChecker::GetApplicationChecker(), found);
        const int32_t count = found.word.GetLength();
        if (word < 0 || count <= 0 || word + count > length)
            break;
        GtkTextIter from;
        GtkTextIter to;
        gtk_text_buffer_get_iter_at_offset(m_buffer, &from, characterOf[static_cast<size_t>(word)]);
        gtk_text_buffer_get_iter_at_offset(m_buffer, &to, characterOf[static_cast<size_t>(word + count)]);
        // A link's text is its address or its name, not prose; nor is an address written out.
        if (NotesFormatOfTags(NotesTagsAt(&from)).link.empty() && !addresses.Contains(word, count))
            gtk_text_buffer_apply_tag_by_name(m_buffer, kNotesMisspelledTag, &from, &to);
        position = word + count;
    }
}

std::vector<std::pair<int, int>> OktNotesView::GetMisspelledRanges()
{
    if (m_spellingSource != 0)
        CheckSpelling();
    std::vector<std::pair<int, int>> ranges;
    GtkTextTag* tag = Tag(kNotesMisspelledTag);
    GtkTextIter at;
    gtk_text_buffer_get_start_iter(m_buffer, &at);
    while (gtk_text_iter_starts_tag(&at, tag) || gtk_text_iter_forward_to_tag_toggle(&at, tag)) {
        if (!gtk_text_iter_has_tag(&at, tag))
            continue;
        const int first = gtk_text_iter_get_offset(&at);
        gtk_text_iter_forward_to_tag_toggle(&at, tag);
        ranges.emplace_back(first, gtk_text_iter_get_offset(&at) - first);
    }
    return ranges;
}

void OktNotesView::ConnectKeysAndLinks()
{
    g_signal_connect(m_view, "key-press-event", G_CALLBACK(+[](GtkWidget*, GdkEventKey* event, gpointer self) -> gboolean {
                         const bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
                         const auto modifiers = event->state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK);
                         if (!enter || modifiers != 0)
                             return FALSE;
                         bool handled = false;
                         TlExceptionGuard::Run("a key in the notes", [&] { handled = static_cast<OktNotesView*>(self)->ContinueList(); });
                         return handled ? TRUE : FALSE;
                     }),
                     this);
    g_signal_connect(m_view, "button-release-event", G_CALLBACK(+[](GtkWidget* widget, GdkEventButton* event, gpointer self) -> gboolean {
                         auto* view = static_cast<OktNotesView*>(self);
                         GtkTextIter start;
                         GtkTextIter end;
                         if (event->button != 1 || gtk_text_buffer_get_selection_bounds(view->m_buffer, &start, &end))
                             return FALSE;
                         int x = 0;
                         int y = 0;
                         gtk_text_view_window_to_buffer_coords(GTK_TEXT_VIEW(widget), GTK_TEXT_WINDOW_WIDGET, static_cast<int>(event->x),
                                                               static_cast<int>(event->y), &x, &y);
                         GtkTextIter at;
                         if (!gtk_text_view_get_iter_at_location(GTK_TEXT_VIEW(widget), &at, x, y))
                             return FALSE;
                         const std::string link = NotesFormatOfTags(NotesTagsAt(&at)).link;
                         if (!link.empty() && view->m_handlers.linkClicked)
                             TlExceptionGuard::Run("following a link in the notes", [&] { view->m_handlers.linkClicked(link); });
                         return FALSE;
                     }),
                     this);
    g_signal_connect(m_view, "query-tooltip",
                     G_CALLBACK(+[](GtkWidget* widget, gint x, gint y, gboolean keyboard, GtkTooltip* tooltip, gpointer) -> gboolean {
                         if (keyboard)
                             return FALSE;
                         int bx = 0;
                         int by = 0;
                         gtk_text_view_window_to_buffer_coords(GTK_TEXT_VIEW(widget), GTK_TEXT_WINDOW_WIDGET, x, y, &bx, &by);
                         GtkTextIter at;
                         if (!gtk_text_view_get_iter_at_location(GTK_TEXT_VIEW(widget), &at, bx, by))
                             return FALSE;
                         const std::string link = NotesFormatOfTags(NotesTagsAt(&at)).link;
                         if (link.empty())
                             return FALSE;
                         gtk_tooltip_set_text(tooltip, CktNotesLinkForms::Tooltip(link).c_str());
                         return TRUE;
                     }),
                     nullptr);
}

void OktNotesView::ConnectFocusAndCopy()
{
    g_signal_connect(m_view, "focus-in-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                         static_cast<OktNotesView*>(self)->FocusChanged(true);
                         return FALSE;
                     }),
                     this);
    // One selected picture is copied as a picture, which other programs take as an image.
    g_signal_connect(m_view, "copy-clipboard", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                         GdkPixbuf* picture = static_cast<OktNotesView*>(self)->GetSelectedPicture();
                         if (picture == nullptr)
                             return;
                         gtk_clipboard_set_image(gtk_widget_get_clipboard(widget, GDK_SELECTION_CLIPBOARD), picture);
                         g_signal_stop_emission_by_name(widget, "copy-clipboard");
                     }),
                     this);
}

OktNotesView::~OktNotesView()
{
    if (m_spellingSource != 0)
        g_source_remove(m_spellingSource);
    m_tablePanel.reset();
    if (m_colorWellObserver != 0)
        TlNotificationCenter::Default().RemoveObserver(m_colorWellObserver);
    g_signal_handlers_disconnect_by_data(m_buffer, this);
    g_signal_handlers_disconnect_by_data(m_view, this);
    gtk_widget_destroy(m_view);
    g_object_unref(m_view);
    g_object_unref(m_buffer);
}

GtkTextTag* OktNotesView::Tag(const std::string& name)
{
    GtkTextTagTable* table = gtk_text_buffer_get_tag_table(m_buffer);
    if (GtkTextTag* tag = gtk_text_tag_table_lookup(table, name.c_str()))
        return tag;
    GtkTextTag* tag = gtk_text_tag_new(name.c_str());
    if (name == "b")
        g_object_set(tag, "weight", PANGO_WEIGHT_BOLD, nullptr);
    else if (name == "i")
        g_object_set(tag, "style", PANGO_STYLE_ITALIC, nullptr);
    else if (name == "u")
        g_object_set(tag, "underline", PANGO_UNDERLINE_SINGLE, nullptr);
    else if (NotesTagIs(name, "family:"))
        g_object_set(tag, "family", name.c_str() + 7, nullptr);
    else if (NotesTagIs(name, "size:"))
        g_object_set(tag, "size-points", std::atof(name.c_str() + 5), nullptr);
    else if (NotesTagIs(name, "fg:"))
        g_object_set(tag, "foreground", ("#" + name.substr(3)).c_str(), nullptr);
    else if (NotesTagIs(name, "bg:"))
        g_object_set(tag, "background", ("#" + name.substr(3)).c_str(), nullptr);
    else if (NotesTagIs(name, "link:"))
        g_object_set(tag, "foreground", "#1a55c4", "underline", PANGO_UNDERLINE_SINGLE, nullptr);
    else if (NotesTagIs(name, "run-cut:"))
        g_object_set(tag, "rise", 0, nullptr);
    else if (NotesTagIs(name, "p-align:")) {
        static const GtkJustification justifications[] = {GTK_JUSTIFY_LEFT, GTK_JUSTIFY_RIGHT, GTK_JUSTIFY_CENTER, GTK_JUSTIFY_FILL};
        g_object_set(tag, "justification", justifications[std::clamp(std::atoi(name.c_str() + 8), 0, 3)], nullptr);
    } else if (NotesTagIs(name, "p-indent:"))
        g_object_set(tag, "left-margin", static_cast<int>(std::atof(name.c_str() + 9) * kNotesPixelsPerPoint) + 6, nullptr);
    else if (name == "p-bullet") {
        PangoTabArray* tabs = pango_tab_array_new_with_positions(2, TRUE, PANGO_TAB_LEFT, static_cast<int>(11 * kNotesPixelsPerPoint),
                                                                 PANGO_TAB_LEFT, static_cast<int>(36 * kNotesPixelsPerPoint));
        g_object_set(tag, "tabs", tabs, nullptr);
        pango_tab_array_free(tabs);
    }
    gtk_text_tag_table_add(table, tag);
    g_object_unref(tag);
    return tag;
}

std::vector<std::string> OktNotesView::FormatTags(const CktNotesTextFormat& format)
{
    std::vector<std::string> names;
    if (format.bold)
        names.emplace_back("b");
    if (format.italic)
        names.emplace_back("i");
    if (format.underline)
        names.emplace_back("u");
    if (!format.family.empty())
        names.push_back("family:" + format.family);
    if (format.size > 0.0) {
        char size[32];
        std::snprintf(size, sizeof size, "size:%g", format.size);
        names.emplace_back(size);
    }
    if (format.hasColor)
        names.push_back("fg:" + NotesHex(format.color));
    if (format.hasBackground)
        names.push_back("bg:" + NotesHex(format.background));
    if (!format.link.empty())
        names.push_back("link:" + format.link);
    return names;
}

namespace OktNotesViewPictures {

// A PDF picture drawn at its own size in points, its longest side bounded; null for other bytes.
GdkPixbuf* DrawVectorPicture(const std::vector<unsigned char>& bytes)
{
    constexpr double kLargestSide = 2048;
    static const unsigned char kPdfMagic[] = {'%', 'P', 'D', 'F', '-'};
    if (bytes.size() < sizeof kPdfMagic || !std::equal(std::begin(kPdfMagic), std::end(kPdfMagic), bytes.begin()))
        return nullptr;
    std::unique_ptr<CktGraphicsImage> image(CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size()));
    if (image == nullptr || !image->IsValid())
        return nullptr;
    const CktFloatSize millimetres = image->GetSize();
    const double unit = 72.0 / 25.4;
    const double scale = std::min(1.0, kLargestSide / std::max({1.0, millimetres.width * unit, millimetres.height * unit}));
    const int width = std::max(1, static_cast<int>(millimetres.width * unit * scale + 0.5));
    const int height = std::max(1, static_cast<int>(millimetres.height * unit * scale + 0.5));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    if (CGContextRef cg = CGContextCreateWithCairo(cr, 1.0)) {
        CGContextScaleCTM(cg, static_cast<CGFloat>(unit * scale), static_cast<CGFloat>(unit * scale));
        CktQuartzGraphicsContext context(cg, CktGraphicsContext::kDisplay);
        CGContextRelease(cg);
        image->Draw(&context, CktFloatRect(0, 0, millimetres.width, millimetres.height));
    }
    cairo_destroy(cr);
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, width, height);
    cairo_surface_destroy(surface);
    return pixbuf;
}

}  // namespace OktNotesViewPictures

GdkPixbuf* OktNotesView::DecodePicture(const std::vector<unsigned char>& bytes)
{
    if (GdkPixbuf* drawn = OktNotesViewPictures::DrawVectorPicture(bytes))
        return drawn;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GdkPixbuf* pixbuf = nullptr;
    if (gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr) && gdk_pixbuf_loader_close(loader, nullptr)) {
        pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
        if (pixbuf != nullptr)
            g_object_ref(pixbuf);
    } else {
        gdk_pixbuf_loader_close(loader, nullptr);
    }
    g_object_unref(loader);
    return pixbuf;
}

void OktNotesView::Load(const CktNotesRichText& text)
{
    m_loading = true;
    gtk_text_buffer_set_text(m_buffer, "", 0);
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(m_buffer, &start);
    InsertRichText(&start, text);
    m_loading = false;
}

void OktNotesView::InsertPicture(GtkTextIter* at, const CktNotesPicture& picture)
{
    GdkPixbuf* pixbuf = DecodePicture(picture.bytes);
    if (pixbuf == nullptr) {
        // A picture that cannot be shown keeps its place and its bytes.
        pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16);
        gdk_pixbuf_fill(pixbuf, 0xc0c0c0ff);
    }
    g_object_set_data_full(G_OBJECT(pixbuf), kNotesPictureKey, new CktNotesPicture(picture), NotesFreePicture);
    gtk_text_buffer_insert_pixbuf(m_buffer, at, pixbuf);
    g_object_unref(pixbuf);
}

void OktNotesView::InsertRichText(GtkTextIter* at, const CktNotesRichText& text)
{
    const bool loading = m_loading;
    m_loading = true;
    // The mark keeps the end of what was inserted.
    GtkTextMark* mark = gtk_text_buffer_create_mark(m_buffer, nullptr, at, FALSE);
    GtkTextIter lineStart = *at;
    gtk_text_iter_set_line_offset(&lineStart, 0);
    const int firstLine = gtk_text_iter_get_line(at);
    // The first paragraph takes its format only on a line of its own.
    const bool emptyLine = gtk_text_iter_ends_line(&lineStart);
    for (size_t index = 0; index < text.paragraphs.size(); ++index) {
        const CktNotesParagraph& paragraph = text.paragraphs[index];
        GtkTextIter here;
        gtk_text_buffer_get_iter_at_mark(m_buffer, &here, mark);
        if (index > 0)
            gtk_text_buffer_insert(m_buffer, &here, "\n", 1);
        const bool ownLine = index > 0 || emptyLine;
        const int paragraphLine = gtk_text_iter_get_line(&here);
        if (ownLine && paragraph.bullet)
            gtk_text_buffer_insert_with_tags_by_name(m_buffer, &here, kNotesBulletMarker, -1, kNotesMarkerTag, nullptr);
        size_t held = static_cast<size_t>(gtk_text_iter_get_line_index(&here));
        for (const CktNotesRun& run : paragraph.runs) {
            const int start = gtk_text_iter_get_offset(&here);
            if (run.picture >= 0) {
                if (static_cast<size_t>(run.picture) >= text.pictures.size())
                    continue;
                InsertPicture(&here, text.pictures[static_cast<size_t>(run.picture)]);
                held += 3;
            } else {
                for (std::string_view rest = run.text; !rest.empty();) {
                    bool ends = false;
                    const size_t fits = NotesLineFits(rest, held, ends);
                    gtk_text_buffer_insert(m_buffer, &here, rest.data(), static_cast<gint>(fits));
                    held += fits;
                    rest.remove_prefix(fits);
                    if (ends) {
                        gtk_text_buffer_insert_with_tags(m_buffer, &here, "\n", 1, Tag(kNotesJoinedTag), nullptr);
                        held = 0;
                    }
                }
            }
            GtkTextIter from;
            gtk_text_buffer_get_iter_at_offset(m_buffer, &from, start);
            for (const std::string& name : FormatTags(run.format))
                gtk_text_buffer_apply_tag(m_buffer, Tag(name), &from, &here);
        }
        if (ownLine) {
            for (int line = paragraphLine; line <= gtk_text_iter_get_line(&here); ++line)
                ApplyParagraph(line, paragraph);
        }
    }
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &end, mark);
    CutUnbrokenRuns(firstLine, gtk_text_iter_get_line(&end));
    gtk_text_buffer_get_iter_at_mark(m_buffer, at, mark);
    gtk_text_buffer_delete_mark(m_buffer, mark);
    m_loading = loading;
    if (!loading)
        m_edited = true;
}

void OktNotesView::CutUnbrokenRuns(int first, int last)
{
    for (int line = first; line <= last; ++line) {
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
        if (gtk_text_iter_get_chars_in_line(&start) <= static_cast<int>(TlTextBreaks::kLongestUnbrokenRun) / 4)
            continue;
        GtkTextIter end = start;
        if (!gtk_text_iter_ends_line(&end))
            gtk_text_iter_forward_to_line_end(&end);
        gchar* slice = gtk_text_iter_get_slice(&start, &end);
        const std::vector<size_t> cuts = TlTextBreaks::UnbrokenRunCuts(slice);
        const auto length = static_cast<size_t>(gtk_text_iter_get_line_index(&end));
        g_free(slice);
        for (size_t k = 0; k < cuts.size(); ++k) {
            GtkTextIter from = start;
            GtkTextIter to = start;
            gtk_text_iter_set_line_index(&from, static_cast<gint>(cuts[k]));
            gtk_text_iter_set_line_index(&to, static_cast<gint>(k + 1 < cuts.size() ? cuts[k + 1] : length));
            gtk_text_buffer_apply_tag(m_buffer, Tag(kNotesRunCutTags[k % 2]), &from, &to);
        }
    }
}

void OktNotesView::SplitLongLines(int first, GtkTextIter* end)
{
    // The end of the insertion is found again after the lines are split, and the place typing
    // goes on at with it.
    GtkTextMark* mark = gtk_text_buffer_create_mark(m_buffer, nullptr, end, FALSE);
    const bool typing = gtk_text_iter_get_offset(end) == m_typingOffset;
    const int last = gtk_text_iter_get_line(end);
    const bool loading = m_loading;
    m_loading = true;
    // From the last line up, so that the lines above keep their numbers.
    int lastCut = last;
    for (int line = last; line >= first; --line) {
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
        if (gtk_text_iter_get_bytes_in_line(&start) <= static_cast<int>(kNotesLongestLine))
            continue;
        GtkTextIter stop = start;
        gtk_text_iter_forward_to_line_end(&stop);
        gchar* slice = gtk_text_iter_get_slice(&start, &stop);
        std::vector<size_t> breaks;
        size_t at = 0;
        size_t held = 0;
        for (std::string_view rest(slice); !rest.empty();) {
            bool ends = false;
            const size_t fits = NotesLineFits(rest, held, ends);
            at += fits;
            held = ends ? 0 : held + fits;
            rest.remove_prefix(fits);
            if (ends)
                breaks.push_back(at);
        }
        g_free(slice);
        // From the line's start on: GTK counts the characters before the place it splits a run.
        size_t lineStart = 0;
        int lineNumber = line;
        for (const size_t next : breaks) {
            GtkTextIter here;
            gtk_text_buffer_get_iter_at_line_index(m_buffer, &here, lineNumber++, static_cast<gint>(next - lineStart));
            gtk_text_buffer_insert_with_tags(m_buffer, &here, "\n", 1, Tag(kNotesJoinedTag), nullptr);
            lineStart = next;
        }
        lastCut += static_cast<int>(breaks.size());
    }
    CutUnbrokenRuns(first, lastCut);
    m_loading = loading;
    gtk_text_buffer_get_iter_at_mark(m_buffer, end, mark);
    gtk_text_buffer_delete_mark(m_buffer, mark);
    if (typing)
        m_typingOffset = gtk_text_iter_get_offset(end);
}

void OktNotesView::ApplyParagraph(int line, const CktNotesParagraph& paragraph)
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
    end = start;
    gtk_text_iter_forward_line(&end);
    if (gtk_text_iter_equal(&start, &end))
        gtk_text_buffer_get_end_iter(m_buffer, &end);
    for (const std::string& name : NotesTagsAt(&start)) {
        if (NotesIsParagraphTag(name))
            gtk_text_buffer_remove_tag(m_buffer, Tag(name), &start, &end);
    }
    if (paragraph.alignment > 0)
        gtk_text_buffer_apply_tag(m_buffer, Tag("p-align:" + std::to_string(paragraph.alignment)), &start, &end);
    if (paragraph.indent > 0.0) {
        char indent[32];
        std::snprintf(indent, sizeof indent, "p-indent:%g", paragraph.indent);
        gtk_text_buffer_apply_tag(m_buffer, Tag(indent), &start, &end);
    }
    if (paragraph.bullet)
        gtk_text_buffer_apply_tag(m_buffer, Tag("p-bullet"), &start, &end);
}

CktNotesParagraph OktNotesView::ParagraphOfLine(int line) const
{
    return ParagraphOfLine(m_buffer, line);
}

CktNotesParagraph OktNotesView::ParagraphOfLine(GtkTextBuffer* buffer, int line)
{
    CktNotesParagraph paragraph;
    GtkTextIter start;
    gtk_text_buffer_get_iter_at_line(buffer, &start, line);
    for (const std::string& name : NotesTagsAt(&start)) {
        if (NotesTagIs(name, "p-align:"))
            paragraph.alignment = std::atoi(name.c_str() + 8);
        else if (NotesTagIs(name, "p-indent:"))
            paragraph.indent = std::atof(name.c_str() + 9);
        else if (name == "p-bullet")
            paragraph.bullet = true;
    }
    return paragraph;
}

CktNotesRichText OktNotesView::GetRichText() const
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(m_buffer, &start, &end);
    return GetRichText(&start, &end);
}

CktNotesRichText OktNotesView::GetRichText(const GtkTextIter* start, const GtkTextIter* end)
{
    CktNotesRichText text;
    GtkTextBuffer* buffer = gtk_text_iter_get_buffer(start);
    const int first = gtk_text_iter_get_line(start);
    const int last = gtk_text_iter_get_line(end);
    GtkTextTag* joined = gtk_text_tag_table_lookup(gtk_text_buffer_get_tag_table(buffer), kNotesJoinedTag);
    // Whether the line before ended in a break of the view's own, within its paragraph.
    bool continues = false;
    for (int line = first; line <= last; ++line) {
        CktNotesParagraph paragraph = continues ? std::move(text.paragraphs.back()) : ParagraphOfLine(buffer, line);
        if (continues)
            text.paragraphs.pop_back();
        GtkTextIter iter;
        gtk_text_buffer_get_iter_at_line(buffer, &iter, line);
        if (line == first)
            iter = *start;
        GtkTextIter lineEnd = iter;
        if (!gtk_text_iter_ends_line(&lineEnd))
            gtk_text_iter_forward_to_line_end(&lineEnd);
        continues = joined != nullptr && line < last && gtk_text_iter_has_tag(&lineEnd, joined);
        if (line == last && gtk_text_iter_compare(end, &lineEnd) < 0)
            lineEnd = *end;
        while (gtk_text_iter_compare(&iter, &lineEnd) < 0) {
            GtkTextIter next = iter;
            if (!gtk_text_iter_forward_to_tag_toggle(&next, nullptr) || gtk_text_iter_compare(&next, &lineEnd) > 0)
                next = lineEnd;
            const std::vector<std::string> names = NotesTagsAt(&iter);
            const bool marker = std::find(names.begin(), names.end(), kNotesMarkerTag) != names.end();
            if (!marker) {
                const CktNotesTextFormat format = NotesFormatOfTags(names);
                gchar* slice = gtk_text_iter_get_slice(&iter, &next);
                const std::string chunk = slice;
                g_free(slice);
                // Pictures stand in the slice as object characters.
                size_t from = 0;
                GtkTextIter at = iter;
                while (from <= chunk.size()) {
                    const size_t object = chunk.find(kNotesObjectChar, from);
                    const std::string part = chunk.substr(from, object == std::string::npos ? std::string::npos : object - from);
                    if (!part.empty())
                        paragraph.runs.push_back({part, format, -1});
                    if (object == std::string::npos)
                        break;
                    gtk_text_iter_forward_chars(&at, static_cast<gint>(g_utf8_strlen(part.c_str(), -1)));
                    if (GdkPixbuf* pixbuf = gtk_text_iter_get_pixbuf(&at)) {
                        auto* picture = static_cast<CktNotesPicture*>(g_object_get_data(G_OBJECT(pixbuf), kNotesPictureKey));
                        if (picture != nullptr) {
                            text.pictures.push_back(*picture);
                            paragraph.runs.push_back({std::string(), format, static_cast<int32_t>(text.pictures.size() - 1)});
                        }
                    }
                    gtk_text_iter_forward_char(&at);
                    from = object + 3;
                }
            }
            iter = next;
        }
        text.paragraphs.push_back(std::move(paragraph));
    }
    text.Normalize();
    return text;
}

void OktNotesView::SetRichText(const CktNotesRichText& text)
{
    Load(text);
    GtkTextIter start;
    gtk_text_buffer_get_start_iter(m_buffer, &start);
    gtk_text_buffer_place_cursor(m_buffer, &start);
    SaveDone();
}

void OktNotesView::SaveDone()
{
    m_edited = false;
    m_undo.clear();
    m_redo.clear();
    m_lastUndoTime = 0;
}

void OktNotesView::SetPictureNames(const std::vector<CktNotesPicture>& pictures)
{
    size_t index = 0;
    GtkTextIter iter;
    gtk_text_buffer_get_start_iter(m_buffer, &iter);
    do {
        GdkPixbuf* pixbuf = gtk_text_iter_get_pixbuf(&iter);
        if (pixbuf == nullptr)
            continue;
        auto* picture = static_cast<CktNotesPicture*>(g_object_get_data(G_OBJECT(pixbuf), kNotesPictureKey));
        if (picture != nullptr && index < pictures.size())
            picture->name = pictures[index].name;
        ++index;
    } while (gtk_text_iter_forward_char(&iter));
}

void OktNotesView::SetEditable(bool editable)
{
    const bool changed = editable != IsEditable();
    gtk_text_view_set_editable(GTK_TEXT_VIEW(m_view), editable);
    gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(m_view), editable);
    if (changed)
        TlNotificationCenter::Default().Post(editable ? kBecomesEditableNotification : kResignsEditableNotification, this);
}

void OktNotesView::FocusChanged(bool focused)
{
    if (focused && m_colorWellObserver == 0) {
        m_ignoreChangeColor = OktColorWell::ActiveTag() != -1;
        m_colorWellObserver = TlNotificationCenter::Default().AddObserver(
            OktColorWell::kActivationChangeNotification, nullptr,
            [this](const std::string&, const void*) { m_ignoreChangeColor = OktColorWell::ActiveTag() != -1; });
    } else if (!focused && m_colorWellObserver != 0) {
        TlNotificationCenter::Default().RemoveObserver(m_colorWellObserver);
        m_colorWellObserver = 0;
    } else {
        return;
    }
    TlNotificationCenter::Default().Post(focused ? kBecomesResponderNotification : kResignsResponderNotification, this);
}

void OktNotesView::ChangeColor(uint32_t rgb)
{
    if (!m_ignoreChangeColor)
        SetTextColor(rgb);
}

GdkPixbuf* OktNotesView::GetSelectedPicture() const
{
    GtkTextIter start;
    GtkTextIter end;
    if (!gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end) || gtk_text_iter_get_offset(&end) - gtk_text_iter_get_offset(&start) != 1)
        return nullptr;
    return gtk_text_iter_get_pixbuf(&start);
}

bool OktNotesView::IsEditable() const
{
    return gtk_text_view_get_editable(GTK_TEXT_VIEW(m_view));
}

void OktNotesView::RememberForUndo(bool force)
{
    const int64_t now = g_get_monotonic_time();
    if (!force && now - m_lastUndoTime < kNotesUndoPause) {
        m_lastUndoTime = now;
        return;
    }
    m_lastUndoTime = now;
    m_undo.push_back(TakeSnapshot());
    if (m_undo.size() > kNotesUndoDepth)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

OktNotesView::Snapshot OktNotesView::TakeSnapshot() const
{
    GtkTextIter cursor;
    GtkTextIter bound;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    gtk_text_buffer_get_iter_at_mark(m_buffer, &bound, gtk_text_buffer_get_selection_bound(m_buffer));
    return {GetRichText(), gtk_text_iter_get_offset(&cursor), gtk_text_iter_get_offset(&bound)};
}

void OktNotesView::Restore(const Snapshot& snapshot)
{
    Load(snapshot.text);
    // The selection comes back with the text, so that an undone format can be chosen again.
    GtkTextIter cursor;
    GtkTextIter bound;
    gtk_text_buffer_get_iter_at_offset(m_buffer, &cursor, snapshot.cursor);
    gtk_text_buffer_get_iter_at_offset(m_buffer, &bound, snapshot.bound);
    gtk_text_buffer_select_range(m_buffer, &cursor, &bound);
    m_edited = true;
    m_lastUndoTime = 0;
}

bool OktNotesView::Undo()
{
    if (m_undo.empty() || !IsEditable())
        return false;
    m_redo.push_back(TakeSnapshot());
    const Snapshot snapshot = m_undo.back();
    m_undo.pop_back();
    Restore(snapshot);
    return true;
}

bool OktNotesView::Redo()
{
    if (m_redo.empty() || !IsEditable())
        return false;
    m_undo.push_back(TakeSnapshot());
    const Snapshot snapshot = m_redo.back();
    m_redo.pop_back();
    Restore(snapshot);
    return true;
}

bool OktNotesView::TypingTagged(const std::string& name) const
{
    if (std::find(m_typingOn.begin(), m_typingOn.end(), name) != m_typingOn.end())
        return true;
    if (std::find(m_typingOff.begin(), m_typingOff.end(), name) != m_typingOff.end())
        return false;
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    if (!gtk_text_iter_backward_char(&cursor))
        return false;
    const std::vector<std::string> names = NotesTagsAt(&cursor);
    return std::find(names.begin(), names.end(), name) != names.end();
}

void OktNotesView::ToggleCharacterTag(const std::string& name)
{
    if (!IsEditable())
        return;
    GtkTextIter start;
    GtkTextIter end;
    if (!gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end)) {
        // At an insertion point the choice holds for the text typed next.
        const bool on = !TypingTagged(name);
        m_typingOn.erase(std::remove(m_typingOn.begin(), m_typingOn.end(), name), m_typingOn.end());
        m_typingOff.erase(std::remove(m_typingOff.begin(), m_typingOff.end(), name), m_typingOff.end());
        (on ? m_typingOn : m_typingOff).push_back(name);
        m_typingOffset = gtk_text_iter_get_offset(&start);
        return;
    }
    RememberForUndo(true);
    // On when any selected character lacks it.
    bool all = gtk_text_iter_has_tag(&start, Tag(name));
    GtkTextIter probe = start;
    while (all && gtk_text_iter_forward_to_tag_toggle(&probe, Tag(name)) && gtk_text_iter_compare(&probe, &end) < 0)
        all = gtk_text_iter_has_tag(&probe, Tag(name));
    if (all)
        gtk_text_buffer_remove_tag(m_buffer, Tag(name), &start, &end);
    else
        gtk_text_buffer_apply_tag(m_buffer, Tag(name), &start, &end);
    m_edited = true;
}

void OktNotesView::ToggleBold()
{
    ToggleCharacterTag("b");
}

void OktNotesView::ToggleItalic()
{
    ToggleCharacterTag("i");
}

void OktNotesView::ToggleUnderline()
{
    ToggleCharacterTag("u");
}

void OktNotesView::SetTextColor(uint32_t rgb)
{
    SetColorTag("fg:", rgb);
}

void OktNotesView::SetSelectionBackgroundColor(std::optional<uint32_t> rgb)
{
    SetColorTag("bg:", rgb);
}

void OktNotesView::SetColorTag(const char* prefix, std::optional<uint32_t> rgb)
{
    if (!IsEditable())
        return;
    struct Search {
        const char* prefix;
        std::vector<GtkTextTag*> tags;
    } search{prefix, {}};
    gtk_text_tag_table_foreach(
        gtk_text_buffer_get_tag_table(m_buffer),
        +[](GtkTextTag* tag, gpointer data) {
            auto* found = static_cast<Search*>(data);
            if (NotesTagIs(NotesTagName(tag), found->prefix))
                found->tags.push_back(tag);
        },
        &search);
    const std::string chosen = rgb ? prefix + NotesHex(*rgb) : std::string();
    GtkTextIter start;
    GtkTextIter end;
    if (!gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end)) {
        // At an insertion point the colour holds for the text typed next.
        auto isColor = [prefix](const std::string& name) { return NotesTagIs(name, prefix); };
        m_typingOn.erase(std::remove_if(m_typingOn.begin(), m_typingOn.end(), isColor), m_typingOn.end());
        for (GtkTextTag* tag : search.tags) {
            const std::string name = NotesTagName(tag);
            if (std::find(m_typingOff.begin(), m_typingOff.end(), name) == m_typingOff.end())
                m_typingOff.push_back(name);
        }
        if (rgb) {
            m_typingOff.erase(std::remove(m_typingOff.begin(), m_typingOff.end(), chosen), m_typingOff.end());
            m_typingOn.push_back(chosen);
        }
        m_typingOffset = gtk_text_iter_get_offset(&start);
        return;
    }
    RememberForUndo(true);
    for (GtkTextTag* tag : search.tags)
        gtk_text_buffer_remove_tag(m_buffer, tag, &start, &end);
    if (rgb)
        gtk_text_buffer_apply_tag(m_buffer, Tag(chosen), &start, &end);
    m_edited = true;
}

std::vector<std::string> OktNotesView::SelectionTags() const
{
    GtkTextIter start;
    GtkTextIter end;
    if (gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end))
        return NotesTagsAt(&start);
    std::vector<std::string> names;
    GtkTextIter before = start;
    if (gtk_text_iter_backward_char(&before) && gtk_text_iter_get_line(&before) == gtk_text_iter_get_line(&start))
        names = NotesTagsAt(&before);
    if (gtk_text_iter_get_offset(&start) != m_typingOffset)
        return names;
    std::erase_if(names, [this](const std::string& name) {
        return std::find(m_typingOff.begin(), m_typingOff.end(), name) != m_typingOff.end();
    });
    names.insert(names.end(), m_typingOn.begin(), m_typingOn.end());
    return names;
}

CktNotesTextFormat OktNotesView::GetCharacterStyle() const
{
    return NotesFormatOfTags(SelectionTags());
}

std::optional<uint32_t> OktNotesView::GetSelectionTextColor() const
{
    const CktNotesTextFormat format = GetCharacterStyle();
    return format.hasColor ? std::optional<uint32_t>(format.color) : std::nullopt;
}

std::optional<uint32_t> OktNotesView::GetSelectionBackgroundColor() const
{
    const CktNotesTextFormat format = GetCharacterStyle();
    return format.hasBackground ? std::optional<uint32_t>(format.background) : std::nullopt;
}

void OktNotesView::SetLink(const std::string& link)
{
    GtkTextIter start;
    GtkTextIter end;
    if (!IsEditable() || !gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end))
        return;
    RememberForUndo(true);
    std::vector<GtkTextTag*> links;
    gtk_text_tag_table_foreach(
        gtk_text_buffer_get_tag_table(m_buffer),
        +[](GtkTextTag* tag, gpointer list) {
            if (NotesTagIs(NotesTagName(tag), "link:"))
                static_cast<std::vector<GtkTextTag*>*>(list)->push_back(tag);
        },
        &links);
    for (GtkTextTag* tag : links)
        gtk_text_buffer_remove_tag(m_buffer, tag, &start, &end);
    if (!link.empty())
        gtk_text_buffer_apply_tag(m_buffer, Tag("link:" + link), &start, &end);
    m_edited = true;
}

void OktNotesView::InsertLink(const std::string& text, const std::string& link)
{
    if (!IsEditable() || text.empty() || link.empty())
        return;
    RememberForUndo(true);
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    gtk_text_buffer_insert_with_tags(m_buffer, &cursor, text.c_str(), -1, Tag("link:" + link), nullptr);
    m_edited = true;
}

std::string OktNotesView::GetLinkAtCursor() const
{
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    return NotesFormatOfTags(NotesTagsAt(&cursor)).link;
}

std::vector<std::string> OktNotesView::GetLinksInSelectedRanges() const
{
    std::vector<std::string> links;
    GtkTextIter iter;
    GtkTextIter end;
    if (!gtk_text_buffer_get_selection_bounds(m_buffer, &iter, &end))
        return links;
    bool unlinked = false;
    std::string current;
    while (gtk_text_iter_compare(&iter, &end) < 0) {
        const std::string link = NotesFormatOfTags(NotesTagsAt(&iter)).link;
        if (link.empty())
            unlinked = true;
        else if (link != current)
            links.push_back(link);
        current = link;
        // The next place any tag starts or ends, at most the selection's end.
        if (!gtk_text_iter_forward_to_tag_toggle(&iter, nullptr))
            break;
    }
    if (unlinked)
        links.emplace_back();
    return links;
}

int32_t OktNotesView::GetSelectionAlignment() const
{
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    return ParagraphOfLine(first).alignment;
}

void OktNotesView::SelectedLines(int& first, int& last) const
{
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_selection_bounds(m_buffer, &start, &end);
    first = gtk_text_iter_get_line(&start);
    last = gtk_text_iter_get_line(&end);
    if (last > first && gtk_text_iter_starts_line(&end))
        --last;
}

bool OktNotesView::HasBullets() const
{
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    return ParagraphOfLine(first).bullet;
}

void OktNotesView::SetBullets(bool on)
{
    if (!IsEditable())
        return;
    RememberForUndo(true);
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    m_loading = true;
    for (int line = first; line <= last; ++line) {
        CktNotesParagraph paragraph = ParagraphOfLine(line);
        // Any marker there is replaced, so markers are never doubled.
        GtkTextIter start;
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
        GtkTextIter end = start;
        if (gtk_text_iter_has_tag(&start, Tag(kNotesMarkerTag))) {
            gtk_text_iter_forward_to_tag_toggle(&end, Tag(kNotesMarkerTag));
            gtk_text_buffer_delete(m_buffer, &start, &end);
        }
        if (on) {
            gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
            gtk_text_buffer_insert_with_tags_by_name(m_buffer, &start, kNotesBulletMarker, -1, kNotesMarkerTag, nullptr);
        }
        paragraph.bullet = on;
        ApplyParagraph(line, paragraph);
    }
    m_loading = false;
    m_edited = true;
}

bool OktNotesView::ContinueList()
{
    if (!IsEditable())
        return false;
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    CktNotesParagraph paragraph = ParagraphOfLine(gtk_text_iter_get_line(&cursor));
    if (!paragraph.bullet)
        return false;
    RememberForUndo(true);
    gtk_text_buffer_delete_selection(m_buffer, TRUE, TRUE);
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    const int line = gtk_text_iter_get_line(&cursor);
    GtkTextIter start;
    gtk_text_buffer_get_iter_at_line(m_buffer, &start, line);
    GtkTextIter text = start;
    if (gtk_text_iter_has_tag(&text, Tag(kNotesMarkerTag)))
        gtk_text_iter_forward_to_tag_toggle(&text, Tag(kNotesMarkerTag));
    // Never inside the marker.
    if (gtk_text_iter_compare(&cursor, &text) < 0)
        cursor = text;
    m_loading = true;
    if (gtk_text_iter_ends_line(&text)) {
        // An empty item ends the list: it becomes a plain empty paragraph.
        gtk_text_buffer_delete(m_buffer, &start, &text);
        ApplyParagraph(line, CktNotesParagraph());
    } else {
        // Whatever follows the insertion point goes into the new item, which keeps the
        // item's alignment and indent.
        gtk_text_buffer_insert(m_buffer, &cursor, "\n", 1);
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line + 1);
        gtk_text_buffer_insert_with_tags_by_name(m_buffer, &start, kNotesBulletMarker, -1, kNotesMarkerTag, nullptr);
        ApplyParagraph(line, paragraph);
        ApplyParagraph(line + 1, paragraph);
        gtk_text_buffer_get_iter_at_line(m_buffer, &start, line + 1);
        gtk_text_iter_forward_to_tag_toggle(&start, Tag(kNotesMarkerTag));
        gtk_text_buffer_place_cursor(m_buffer, &start);
    }
    m_loading = false;
    m_edited = true;
    gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(m_view), gtk_text_buffer_get_insert(m_buffer));
    return true;
}

void OktNotesView::Indent(bool in)
{
    if (!IsEditable())
        return;
    RememberForUndo(true);
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    for (int line = first; line <= last; ++line) {
        CktNotesParagraph paragraph = ParagraphOfLine(line);
        paragraph.indent = std::max(0.0, paragraph.indent + (in ? 40.0 : -40.0));
        ApplyParagraph(line, paragraph);
    }
    m_edited = true;
}

void OktNotesView::SetAlignment(int32_t alignment)
{
    if (!IsEditable())
        return;
    RememberForUndo(true);
    int first = 0;
    int last = 0;
    SelectedLines(first, last);
    for (int line = first; line <= last; ++line) {
        CktNotesParagraph paragraph = ParagraphOfLine(line);
        paragraph.alignment = std::clamp(alignment, 0, 3);
        ApplyParagraph(line, paragraph);
    }
    m_edited = true;
}

bool OktNotesView::InsertPicture(const std::vector<unsigned char>& bytes, const std::string& extension)
{
    if (!IsEditable())
        return false;
    GdkPixbuf* pixbuf = DecodePicture(bytes);
    if (pixbuf == nullptr)
        return false;
    RememberForUndo(true);
    auto* picture = new CktNotesPicture;
    picture->bytes = bytes;
    picture->extension = extension;
    g_object_set_data_full(G_OBJECT(pixbuf), kNotesPictureKey, picture, NotesFreePicture);
    GtkTextIter cursor;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &cursor, gtk_text_buffer_get_insert(m_buffer));
    gtk_text_buffer_insert_pixbuf(m_buffer, &cursor, pixbuf);
    g_object_unref(pixbuf);
    m_edited = true;
    return true;
}

bool OktNotesView::InsertTable(int rows, int columns)
{
    if (!IsEditable() || rows < 1 || columns < 1)
        return false;
    RememberForUndo(true);
    gtk_text_buffer_delete_selection(m_buffer, TRUE, TRUE);
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_mark(m_buffer, &at, gtk_text_buffer_get_insert(m_buffer));
    const std::string text = OktNotesTablePanel::TableText(rows, columns, !gtk_text_iter_starts_line(&at));
    gtk_text_buffer_insert(m_buffer, &at, text.c_str(), -1);
    return true;
}

void OktNotesView::OrderFrontTablePanel()
{
    if (m_tablePanel == nullptr)
        m_tablePanel = std::make_unique<OktNotesTablePanel>(*this);
    m_tablePanel->Show();
}

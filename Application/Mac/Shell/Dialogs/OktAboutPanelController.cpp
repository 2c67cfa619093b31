#include "OktAboutPanelController.h"

#include "CString.h"
#include "OktResources.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace OktAboutPanelDetail {

// The response of the panel's Copyrights button.
constexpr int kCopyrightsResponse = 100;

// Closing hides the panel; it is shown again as it was. The Copyrights button shows the sheet.
void OnResponse(GtkDialog* dialog, int response, gpointer data)
{
    if (response == kCopyrightsResponse)
        static_cast<OktAboutPanelController*>(data)->ShowCopyrights();
    else
        gtk_widget_hide(GTK_WIDGET(dialog));
}

void OnCopyrightsResponse(GtkDialog*, int, gpointer data)
{
    static_cast<OktAboutPanelController*>(data)->HideCopyrights();
}

std::string Localized(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

}  // namespace OktAboutPanelDetail

OktAboutPanelController::OktAboutPanelController(std::string name, std::string version, std::string copyright)
    : m_name(std::move(name)), m_version(std::move(version)), m_copyright(std::move(copyright))
{
}

OktAboutPanelController::~OktAboutPanelController()
{
    // The sheet is transient for the panel, so it goes before its parent.
    if (m_copyrightsSheet != nullptr)
        gtk_widget_destroy(m_copyrightsSheet);
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

void OktAboutPanelController::ShowPanel(GtkWindow* parent)
{
    if (m_window == nullptr) {
        GtkAboutDialog* about = GTK_ABOUT_DIALOG(gtk_about_dialog_new());
        m_window = GTK_WIDGET(about);
        gtk_about_dialog_set_program_name(about, m_name.c_str());
        CString title;
        title.Format(CString::StringFromResource(CFSTR("IDS_ABOUT_TITLE")), CString(m_name.c_str()).GetNativeString());
        gtk_window_set_title(GTK_WINDOW(about), title.GetUTF8().c_str());
        gtk_about_dialog_set_version(about, m_version.c_str());
        gtk_about_dialog_set_copyright(about, m_copyright.c_str());
        const std::string icon = OktResources::Path("ThoughtLoom-256", "png", "Images");
        // The picture is scaled to fit 96 by 96; null on failure just skips the logo. The dialog
        // takes its own reference, so this one is released.
        if (GdkPixbuf* logo = icon.empty() ? nullptr : gdk_pixbuf_new_from_file_at_size(icon.c_str(), 96, 96, nullptr)) {
            gtk_about_dialog_set_logo(about, logo);
            g_object_unref(logo);
        }
        gtk_dialog_add_button(GTK_DIALOG(about), OktAboutPanelDetail::Localized(CFSTR("IDS_COPYRIGHTS")).c_str(),
                              OktAboutPanelDetail::kCopyrightsResponse);
        g_signal_connect(about, "response", G_CALLBACK(OktAboutPanelDetail::OnResponse), this);
        // GtkDialog would let the window be destroyed on close; hiding it instead keeps m_window
        // valid for the next ShowPanel.
        g_signal_connect(about, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    }
    // Set on each call, since the parent may differ from the last one; without a parent the panel
    // is centred on the screen.
    gtk_window_set_transient_for(GTK_WINDOW(m_window), parent);
    gtk_window_set_position(GTK_WINDOW(m_window), parent != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_present(GTK_WINDOW(m_window));
}

void OktAboutPanelController::HidePanel()
{
    HideCopyrights();
    if (m_window != nullptr)
        gtk_widget_hide(m_window);
}

bool OktAboutPanelController::IsVisible() const
{
    return m_window != nullptr && gtk_widget_get_visible(m_window);
}

void OktAboutPanelController::ShowCopyrights()
{
    if (!IsVisible())
        ShowPanel(nullptr);
    if (m_copyrightsSheet == nullptr) {
        m_copyrightsSheet = gtk_dialog_new_with_buttons(OktAboutPanelDetail::Localized(CFSTR("IDS_COPYRIGHTS")).c_str(),
                                                        GTK_WINDOW(m_window), GTK_DIALOG_MODAL,
                                                        OktAboutPanelDetail::Localized(CFSTR("IDS_OK_BUTTON")).c_str(), 1, nullptr);
        gtk_window_set_default_size(GTK_WINDOW(m_copyrightsSheet), 480, 400);
        GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_widget_set_vexpand(scrolled, TRUE);
        m_copyrightsView = gtk_text_view_new();
        gtk_text_view_set_editable(GTK_TEXT_VIEW(m_copyrightsView), FALSE);
        gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(m_copyrightsView), FALSE);
        gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(m_copyrightsView), GTK_WRAP_WORD);
        gtk_text_view_set_left_margin(GTK_TEXT_VIEW(m_copyrightsView), 12);
        gtk_text_view_set_right_margin(GTK_TEXT_VIEW(m_copyrightsView), 12);
        gtk_text_view_set_top_margin(GTK_TEXT_VIEW(m_copyrightsView), 12);
        std::string text;
        const std::string path = OktResources::Path("copyrights", "html", "");
        gchar* contents = nullptr;
        gsize length = 0;
        // An unreadable file leaves the text empty and the sheet still opens. GLib allocates the
        // buffer, which is freed once converted.
        if (!path.empty() && g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
            text = TextOfHtml(std::string(contents, length));
            g_free(contents);
        }
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_copyrightsView)), text.c_str(), -1);
        gtk_container_add(GTK_CONTAINER(scrolled), m_copyrightsView);
        gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(m_copyrightsSheet))), scrolled);
        g_signal_connect(m_copyrightsSheet, "response", G_CALLBACK(OktAboutPanelDetail::OnCopyrightsResponse), this);
        g_signal_connect(m_copyrightsSheet, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    }
    // New GTK widgets start hidden, so the scrolled view inside has to be shown along with the
    // sheet.
    gtk_widget_show_all(m_copyrightsSheet);
    gtk_window_present(GTK_WINDOW(m_copyrightsSheet));
}

void OktAboutPanelController::HideCopyrights()
{
    if (m_copyrightsSheet != nullptr)
        gtk_widget_hide(m_copyrightsSheet);
}

std::string OktAboutPanelController::GetCopyrightsText() const
{
    // Empty until the sheet has been built; after that the text can be read even while the sheet
    // is hidden.
    if (m_copyrightsView == nullptr)
        return {};
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(m_copyrightsView));
    GtkTextIter start;
    GtkTextIter end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    const std::string result = text != nullptr ? text : "";
    g_free(text);
    return result;
}

// Walks the body once, dropping tags and tracking two kinds of gap: a pending space, written only
// when more text follows, and line ends, topped up to the number a tag asks for. Two paragraphs A
// and B become A, two line ends and B, as the line ends after B are trimmed at the close.
std::string OktAboutPanelController::TextOfHtml(const std::string& html)
{
    size_t begin = html.find("<body");
    // Without a body tag the text starts at 0; with one it starts just after the tag's closing
    // bracket, and an unclosed tag leaves nothing to convert.
    begin = begin == std::string::npos ? 0 : html.find('>', begin);
    begin = begin == std::string::npos ? html.size() : begin + (html[begin] == '>' ? 1 : 0);
    size_t end = html.find("</body>", begin);
    if (end == std::string::npos)
        end = html.size();
    // Keys are the names between ampersand and semicolon; an entity not listed stays in the text
    // as written.
    static const std::map<std::string, std::string> entities{{"amp", "&"},  {"lt", "<"},       {"gt", ">"},
                                                              {"quot", "\""}, {"#39", "'"},      {"apos", "'"},
                                                              {"nbsp", " "},  {"copy", "\xC2\xA9"}};
    // The number is how many line ends must at least stand after the tag, not how many to add.
    static const std::map<std::string, int> breaks{{"br", 1},  {"/tr", 1}, {"/li", 1}, {"/p", 2},
                                                   {"/h1", 2}, {"/h2", 2}, {"/h3", 2}, {"/div", 1}};
    std::string text;
    bool space = false;
    const auto put = [&](const std::string& piece) {
        // A pending space is dropped at the start of the text and of a line.
        if (space && !text.empty() && text.back() != '\n')
            text += ' ';
        space = false;
        text += piece;
    };
    const auto breakLines = [&](int lines) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        space = false;
        if (text.empty())
            return;
        int present = 0;
        for (size_t at = text.size(); at > 0 && text[at - 1] == '\n'; --at)
            ++present;
        // With one line end present, a paragraph's 2 adds one more; a br after that asks for 1,
        // and max holds the difference of -1 at 0 before the unsigned cast.
        text.append(static_cast<size_t>(std::max(0, lines - present)), '\n');
    };
    for (size_t at = begin; at < end;) {
        const char c = html[at];
        if (c == '<') {
            const size_t close = html.find('>', at);
            // A tag that never closes, or closes past the end, stops the conversion; the text so
            // far is kept.
            if (close == std::string::npos || close > end)
                break;
            std::string name;
            // A slash counts only in first place, so a closing p gives /p while a self-closed br
            // gives br; attributes are cut off at the first space.
            for (size_t k = at + 1; k < close && !std::isspace(static_cast<unsigned char>(html[k])) && (html[k] != '/' || k == at + 1); ++k)
                name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[k])));
            // A closed table cell leaves a space, so that neighbouring cells do not run together.
            if (auto found = breaks.find(name); found != breaks.end())
                breakLines(found->second);
            else if (name == "/td" || name == "/th")
                space = true;
            at = close + 1;
            continue;
        }
        if (c == '&') {
            const size_t semicolon = html.find(';', at);
            // At most 7 characters may stand between the two signs, so an ampersand in running
            // text is not paired with a distant semicolon.
            if (semicolon != std::string::npos && semicolon - at <= 8) {
                if (auto found = entities.find(html.substr(at + 1, semicolon - at - 1)); found != entities.end()) {
                    put(found->second);
                    at = semicolon + 1;
                    continue;
                }
            }
        }
        // The cast is needed because isspace is undefined for negative char values, which UTF-8
        // bytes can be. A run of blanks sets the same flag again and so becomes one space.
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            ++at;
            continue;
        }
        put(std::string(1, c));
        ++at;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

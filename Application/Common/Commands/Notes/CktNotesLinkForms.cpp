/*
 * Converts links between the stored href and name and the single string the editor holds, and
 * derives the tooltip and the hyperlink object from that string. The prefix of the editor form
 * decides the kind of link, and the other methods branch on it through IsTopicLink and IsFileLink.
 * ToEditor and FromEditor are the two directions of the conversion, while CreateHyperlink goes
 * through OpenAddress and treats its empty answer as "an ordinary URL".
 */
#include "CktNotesLinkForms.h"

#include "CString.h"
#include "CktBookmarkHyperlink.h"
#include "CktHyperlink.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"

namespace {

constexpr const char* kNotesTopicScheme = "tltopic://";
constexpr const char* kNotesFileScheme = "tlfile://";
constexpr const char* kNotesNameQuery = "?name=";

CString NotesLinkText(const std::string& text)
{
    return CString(text.c_str(), static_cast<unsigned long>(text.size()));
}

std::string NotesLinkUnescape(const std::string& text)
{
    // An escape that is not valid leaves the text as it was, never empty.
    const CString unescaped = CktURL::ReplacePercentEscapes(NotesLinkText(text));
    return unescaped.IsEmpty() && !text.empty() ? text : unescaped.GetUTF8();
}

bool NotesLinkStartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool CktNotesLinkForms::IsTopicLink(const std::string& link)
{
    return NotesLinkStartsWith(link, kNotesTopicScheme);
}

bool CktNotesLinkForms::IsFileLink(const std::string& link)
{
    return NotesLinkStartsWith(link, kNotesFileScheme);
}

std::string CktNotesLinkForms::ToEditor(const std::string& href, const std::string& name)
{
    const CString address = NotesLinkText(href);
    if (CktBookmarkHyperlink::IsMapDocumentPath(address)) {
        // The name is escaped too, so that a "%" or "?name=" in it comes back unchanged.
        return std::string(kNotesTopicScheme) + CktURL::AddPercentEscapes(address).GetUTF8() + kNotesNameQuery +
               CktURL::AddPercentEscapes(NotesLinkText(name)).GetUTF8();
    }
    if (CktURL::IsValidURLString(CktURL::AddPercentEscapes(address)) && CktURL::HasScheme(address))
        return href;
    return std::string(kNotesFileScheme) + href;
}

void CktNotesLinkForms::FromEditor(const std::string& link, std::string& href, std::string& name)
{
    name.clear();
    if (IsTopicLink(link)) {
        std::string rest = link.substr(std::string(kNotesTopicScheme).size());
        // The split comes before the unescaping, so that an escaped separator inside the name is
        // not taken for the real one.
        const size_t query = rest.find(kNotesNameQuery);
        if (query != std::string::npos) {
            name = NotesLinkUnescape(rest.substr(query + std::string(kNotesNameQuery).size()));
            rest.resize(query);
        }
        href = NotesLinkUnescape(rest);
    } else if (IsFileLink(link)) {
        href = NotesLinkUnescape(link.substr(std::string(kNotesFileScheme).size()));
    } else {
        href = link;
    }
}

std::string CktNotesLinkForms::Tooltip(const std::string& link)
{
    std::string href;
    std::string name;
    if (IsTopicLink(link)) {
        FromEditor(link, href, name);
        // A topic link stored without a name still shows something, namely its address.
        return name.empty() ? href : name;
    }
    if (IsFileLink(link)) {
        FromEditor(link, href, name);
        return href;
    }
    if (NotesLinkStartsWith(link, "mailto:"))
        return NotesLinkUnescape(link);
    return link;
}

std::string CktNotesLinkForms::OpenAddress(const std::string& link)
{
    if (!IsTopicLink(link) && !IsFileLink(link))
        return std::string();
    std::string rest = link.substr(link.find("://") + 3);
    if (IsTopicLink(link)) {
        const size_t query = rest.find(kNotesNameQuery);
        // The name only serves the tooltip; the address to open ends before it.
        if (query != std::string::npos)
            rest.resize(query);
    }
    // The quotes also make the answer for a topic or file link non-empty even when nothing follows
    // the scheme, and CreateHyperlink relies on that to tell the kinds apart.
    return "\"" + NotesLinkUnescape(rest) + "\"";
}

CktHyperlink* CktNotesLinkForms::CreateHyperlink(CktDocument* document, const std::string& link)
{
    const std::string address = OpenAddress(link);
    if (!address.empty())
        return CktHyperlink::CreateFromAddress(document, NotesLinkText(address));
    // Any other URL, a "file" URL in whatever spelling among them, is made as a typed URL is.
    const CString url = NotesLinkText(link);
    if (url.IsEmpty() || !CktURL::HasScheme(url))
        return nullptr;
    if (CktHyperlink* made = CktHyperlink::CreateFromURL(document, url))
        return made;
    // Reached when CreateFromURL makes no link of its own for a text that does have a scheme.
    return new CktURLHyperlink(new CktURL(url));
}

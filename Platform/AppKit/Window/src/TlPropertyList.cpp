/*
 * Reads XML property lists into a tree of values and gives typed access to that tree. Parse feeds
 * the text to GLib's markup parser, whose callbacks share one PropertyListParser: a start tag
 * opens a container on its stack, text is gathered, and an end tag makes the value and adds it to
 * the container around it. The outermost value becomes the result. Unreadable or malformed input
 * gives a value of no kind instead of an error.
 */
#include "AppKit/TlPropertyList.h"

#include <glib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Counts open containers: the 64th nested array or dictionary is accepted, and the 65th stops the
// parse.
constexpr size_t kMaximumDepth = 64;
constexpr gsize kMaximumFileSize = 4 * 1024 * 1024;

struct PropertyListParser {
    std::vector<TlPropertyList> stack;
    std::vector<std::string> pendingKeys;  // the key of each open dictionary's next value
    std::string element;
    std::string text;
    TlPropertyList result;
    bool done = false;
    bool failed = false;

    void Add(TlPropertyList value)
    {
        // With no container open this is the outermost value, and a second one beside it makes the
        // document invalid.
        if (stack.empty()) {
            if (done)
                failed = true;
            result = std::move(value);
            done = true;
            return;
        }
        TlPropertyList& top = stack.back();
        // An array takes any value, while a dictionary needs a key first. An empty pending key
        // means that none was given, so a key element without text fails as well.
        if (top.IsArray()) {
            top.Append(std::move(value));
        } else if (top.IsDictionary() && !pendingKeys.back().empty()) {
            top.Set(pendingKeys.back(), std::move(value));
            // Clearing the key makes a second value without its own key fail instead of replacing
            // the first.
            pendingKeys.back().clear();
        } else {
            failed = true;
        }
    }
};

void PropertyListStart(GMarkupParseContext*, const gchar* name, const gchar**, const gchar**, gpointer data, GError** error)
{
    auto* parser = static_cast<PropertyListParser*>(data);
    parser->text.clear();
    parser->element = name;
    if (std::strcmp(name, "array") == 0 || std::strcmp(name, "dict") == 0) {
        if (parser->stack.size() >= kMaximumDepth) {
            g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "too deep");
            return;
        }
        parser->stack.push_back(name[0] == 'a' ? TlPropertyList::Array() : TlPropertyList::Dictionary());
        // Arrays get an entry too, although they have no keys, so that both vectors keep the same
        // length and their last entries belong to the same container.
        parser->pendingKeys.emplace_back();
    }
}

void PropertyListEnd(GMarkupParseContext*, const gchar* name, gpointer data, GError**)
{
    auto* parser = static_cast<PropertyListParser*>(data);
    const std::string& text = parser->text;
    // Elements matched by no branch, such as the plist wrapper, add nothing themselves; the values
    // inside them are still added.
    if (std::strcmp(name, "array") == 0 || std::strcmp(name, "dict") == 0) {
        // The container leaves the stack before Add runs, so that Add sees the one around it, or
        // an empty stack for the outermost.
        TlPropertyList value = std::move(parser->stack.back());
        parser->stack.pop_back();
        parser->pendingKeys.pop_back();
        parser->Add(std::move(value));
    } else if (std::strcmp(name, "key") == 0) {
        if (parser->stack.empty() || !parser->stack.back().IsDictionary())
            parser->failed = true;
        else
            parser->pendingKeys.back() = text;
    } else if (std::strcmp(name, "string") == 0) {
        parser->Add(TlPropertyList::String(text));
    } else if (std::strcmp(name, "integer") == 0) {
        char* end = nullptr;
        // strtoll reports overflow only through errno and does not reset it, so it is cleared
        // first.
        errno = 0;
        const long long value = std::strtoll(text.c_str(), &end, 10);
        if (end == text.c_str() || errno != 0)
            parser->failed = true;
        // Added even after a failure, which does no harm because Parse then discards the whole
        // result.
        parser->Add(TlPropertyList::Integer(value));
    } else if (std::strcmp(name, "real") == 0) {
        char* end = nullptr;
        // Unlike strtod, this takes a point as the decimal sign in every locale.
        const double value = g_ascii_strtod(text.c_str(), &end);
        if (end == text.c_str())
            parser->failed = true;
        parser->Add(TlPropertyList::Real(value));
    } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        parser->Add(TlPropertyList::Boolean(name[0] == 't'));
    }
    parser->text.clear();
}

void PropertyListText(GMarkupParseContext*, const gchar* text, gsize length, gpointer data, GError**)
{
    // The text is not null-terminated and can come in several pieces, so it is appended by length.
    static_cast<PropertyListParser*>(data)->text.append(text, length);
}

}  // namespace

TlPropertyList TlPropertyList::String(std::string text)
{
    TlPropertyList value;
    value.m_kind = Kind::String;
    value.m_string = std::move(text);
    return value;
}

TlPropertyList TlPropertyList::Integer(int64_t number)
{
    TlPropertyList value;
    value.m_kind = Kind::Integer;
    value.m_integer = number;
    return value;
}

TlPropertyList TlPropertyList::Real(double number)
{
    TlPropertyList value;
    value.m_kind = Kind::Real;
    value.m_real = number;
    return value;
}

TlPropertyList TlPropertyList::Boolean(bool flag)
{
    TlPropertyList value;
    value.m_kind = Kind::Boolean;
    value.m_boolean = flag;
    return value;
}

TlPropertyList TlPropertyList::Array()
{
    TlPropertyList value;
    value.m_kind = Kind::Array;
    return value;
}

TlPropertyList TlPropertyList::Dictionary()
{
    TlPropertyList value;
    value.m_kind = Kind::Dictionary;
    return value;
}

TlPropertyList TlPropertyList::ReadFile(const std::string& path)
{
    gchar* contents = nullptr;
    gsize length = 0;
    if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr))
        return {};
    // A file above the size limit gives the same empty value as one that cannot be read.
    TlPropertyList value = length <= kMaximumFileSize ? Parse(std::string(contents, length)) : TlPropertyList();
    g_free(contents);
    return value;
}

TlPropertyList TlPropertyList::Parse(const std::string& text)
{
    // The document type line names a DTD that is never read; the markup parser skips it.
    static const GMarkupParser kParser = {&PropertyListStart, &PropertyListEnd, &PropertyListText, nullptr, nullptr};
    PropertyListParser parser;
    GMarkupParseContext* context = g_markup_parse_context_new(&kParser, G_MARKUP_PREFIX_ERROR_POSITION, &parser, nullptr);
    // Ending the parse is what finds a document that stops with elements still open.
    const bool parsed = g_markup_parse_context_parse(context, text.data(), static_cast<gssize>(text.size()), nullptr) &&
                        g_markup_parse_context_end_parse(context, nullptr);
    g_markup_parse_context_free(context);
    // done is still false when the markup is well formed but holds no value.
    if (!parsed || parser.failed || !parser.done)
        return {};
    return std::move(parser.result);
}

int64_t TlPropertyList::GetInteger() const
{
    // A real is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    return m_kind == Kind::Real ? static_cast<int64_t>(m_real) : m_integer;
}

double TlPropertyList::GetReal() const
{
    return m_kind == Kind::Integer ? static_cast<double>(m_integer) : m_real;
}

// Searches the keys in order; the key at an index belongs to the item at the same index. A missing
// key gives a shared empty value, so lookups can be chained without checks. A reference to an item
// may dangle after a later Set.
const TlPropertyList& TlPropertyList::Get(const std::string& key) const
{
    static const TlPropertyList kNone;
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key)
            return m_items[i];
    return kNone;
}

bool TlPropertyList::Has(const std::string& key) const
{
    // A key whose stored value is of no kind counts as absent.
    return !Get(key).IsNone();
}

// An existing key keeps its place and gets the new value, so the last of several equal keys in a
// file wins.
void TlPropertyList::Set(const std::string& key, TlPropertyList value)
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_items[i] = std::move(value);
            return;
        }
    }
    m_keys.push_back(key);
    m_items.push_back(std::move(value));
}

std::string TlPropertyList::GetStringFor(const std::string& key) const
{
    const TlPropertyList& value = Get(key);
    // A value of another kind gives an empty string and is not converted.
    return value.IsString() ? value.GetString() : std::string();
}

/*
 * Parses a separated text into items of name and separator, edits the items by name and joins them
 * into text again. Parse, Add and Remove keep a rule that GetText relies on: an item with another
 * after it has a separator. Without one, two names would be joined by a mere space and read back
 * as a single name.
 */
#include "CktSeparatedStringList.h"

#include <unordered_set>

const CString CktSeparatedStringList::Separators(u";,\n");

CktSeparatedStringList::CktSeparatedStringList(const CString& text, bool unique) : m_unique(unique)
{
    Parse(text);
}

void CktSeparatedStringList::Parse(const CString& text)
{
    m_items.clear();
    // Names already held, so that a unique list of many names is parsed in linear time.
    std::unordered_set<std::u16string> held;
    const int length = text.GetLength();
    int start = 0;
    while (start < length) {
        const int found = text.FindOneOf(Separators, start);
        // For "Ann; Bob," the first pass finds 3, takes "Ann" and goes on at 4; the second finds
        // 8, trims " Bob" and keeps ",". Then start is 9, the length, and the loop ends.
        const int end = found >= 0 ? found : length;
        CString name = text.Mid(static_cast<unsigned>(start), static_cast<unsigned>(end - start));
        name.Trim();
        const char16_t separator = found >= 0 ? text.GetAt(found) : 0;
        start = found >= 0 ? found + 1 : length;
        // Drops blank stretches together with their separator: "a; ;b" gives a and b.
        if (name.IsEmpty())
            continue;
        // The insertion fails for a name already held, so the first occurrence stays with its own
        // separator.
        if (m_unique && !held.insert(std::u16string(name.GetUTF16Ptr(), static_cast<size_t>(name.GetLength()))).second)
            continue;
        m_items.emplace_back(name, separator);
    }
}

std::ptrdiff_t CktSeparatedStringList::IndexOf(const CString& name) const
{
    for (size_t index = 0; index < m_items.size(); ++index) {
        if (m_items[index].m_text == name)
            return static_cast<std::ptrdiff_t>(index);
    }
    return -1;
}

bool CktSeparatedStringList::Contains(const CString& name) const
{
    return !name.IsEmpty() && IndexOf(name) >= 0;
}

bool CktSeparatedStringList::Add(const CString& name, char16_t separator)
{
    if (name.IsEmpty() || (m_unique && Contains(name)))
        return false;
    // The former last item now has a follower and needs a separator to stay apart from it.
    if (!m_items.empty() && m_items.back().m_separator == 0)
        m_items.back().m_separator = u',';
    m_items.emplace_back(name, separator);
    return true;
}

bool CktSeparatedStringList::Remove(const CString& name)
{
    const std::ptrdiff_t index = name.IsEmpty() ? -1 : IndexOf(name);
    if (index < 0)
        return false;
    // Worked out before the erase, which changes the size.
    const bool wasLast = static_cast<size_t>(index) + 1 == m_items.size();
    m_items.erase(m_items.begin() + index);
    // Taking b out of "a; b" leaves "a" rather than "a;". Taking a out leaves b as it was.
    if (wasLast && !m_items.empty())
        m_items.back().m_separator = 0;
    return true;
}

bool CktSeparatedStringList::Rename(const CString& oldName, const CString& newName)
{
    if (oldName.IsEmpty() || newName.IsEmpty())
        return false;
    if (m_unique && Contains(oldName) && Contains(newName)) {
        Remove(oldName);
        return false;
    }
    const std::ptrdiff_t index = IndexOf(oldName);
    if (index < 0)
        return false;
    m_items[static_cast<size_t>(index)].m_text = newName;
    return true;
}

CString CktSeparatedStringList::GetText() const
{
    CString text;
    for (const CktSeparatedString& item : m_items) {
        if (item.m_text.IsEmpty())
            continue;
        // The space follows the separator of the name before, as in "a; b"; Parse trims it off
        // again, so it never becomes part of a name.
        if (!text.IsEmpty())
            text += u' ';
        text += item.m_text;
        if (item.m_separator != 0)
            text += item.m_separator;
    }
    return text;
}

void CktSeparatedStringList::GetStrings(std::vector<CString>& strings) const
{
    strings.clear();
    for (const CktSeparatedString& item : m_items) {
        if (!item.m_text.IsEmpty())
            strings.push_back(item.m_text);
    }
}

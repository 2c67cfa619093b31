// The names of a task's resources or categories text, separated by ";", "," or a line feed.
// Each name keeps the separator that followed it, so that the text written back keeps the
// user's separators; a unique list holds no name twice.
#pragma once

#include "CString.h"
#include "CktSeparatedString.h"

#include <cstddef>
#include <vector>

class CktSeparatedStringList {
public:
    static const CString Separators;

    explicit CktSeparatedStringList(bool unique = false) : m_unique(unique) {}
    CktSeparatedStringList(const CString& text, bool unique);

    // Replaces the items by the trimmed, non-empty names of the text.
    void Parse(const CString& text);
    // False for an empty name.
    bool Contains(const CString& name) const;
    // False for an empty name, or a name a unique list holds; a last item without a separator
    // gets ",".
    bool Add(const CString& name, char16_t separator);
    // Removes the first item of the name; the new last item loses its separator.
    bool Remove(const CString& name);
    // Renames the first item of the old name, keeping its separator; in a unique list that holds
    // both names the old one goes and the answer is false.
    bool Rename(const CString& oldName, const CString& newName);
    // The names with their separators, one space before each name but the first.
    CString GetText() const;
    void GetStrings(std::vector<CString>& strings) const;

    size_t GetCount() const { return m_items.size(); }
    const CktSeparatedString& GetAt(size_t index) const { return m_items[index]; }

private:
    // The index of the first item of the name, or -1.
    std::ptrdiff_t IndexOf(const CString& name) const;

    bool m_unique;
    std::vector<CktSeparatedString> m_items;
};

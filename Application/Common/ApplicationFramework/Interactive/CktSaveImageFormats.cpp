/*
 * Splits the typed name at its extension and matches that against the offered formats to settle
 * the file name and type to save with.
 */
#include "CktSaveImageFormats.h"

namespace CktSaveImageFormatsSupport {
// The text after the last dot of the name's last component; empty without one.
CString ExtensionOf(const CString& fileName, int& dot)
{
    dot = fileName.ReverseFind(CString(u"."));
    const int slash = fileName.ReverseFind(CString(u"/"));
    // A dot before the last slash belongs to a folder, and a dot that opens the last component
    // starts a hidden name. In "a/.png" the slash is at 1 and the dot at 2, so there is no
    // extension; in "a/b.png" the dot is at 3 and "png" is returned.
    if (dot <= slash + 1)
        dot = -1;
    return dot >= 0 ? fileName.Mid(static_cast<unsigned>(dot + 1)) : CString();
}

bool HasExtension(const CktSaveImageFormats::Format& format, const CString& extension)
{
    for (const CString& candidate : format.extensions) {
        if (candidate.CompareNoCase(extension) == 0)
            return true;
    }
    return false;
}
}  // namespace CktSaveImageFormatsSupport

size_t CktSaveImageFormats::IndexOfType(const CString& type) const
{
    for (size_t index = 0; index < m_formats.size(); ++index) {
        if (m_formats[index].type == type)
            return index;
    }
    // An empty list also gives 0, which Choose then refuses by its range check.
    return 0;
}

bool CktSaveImageFormats::Choose(size_t selected, bool hideExtension, CString& fileName, CString& type) const
{
    using namespace CktSaveImageFormatsSupport;
    if (selected >= m_formats.size())
        return false;
    int dot = -1;
    const CString extension = ExtensionOf(fileName, dot);
    if (hideExtension) {
        const Format& format = m_formats[selected];
        if (format.extensions.empty())
            return false;
        // Only the last extension is replaced: with "png" first in the format, "photo.v2.jpg"
        // becomes "photo.v2.png", and "photo" becomes "photo.png".
        fileName = (dot >= 0 ? fileName.Left(static_cast<unsigned>(dot)) : fileName) + CString(u".") + format.extensions.front();
        type = format.type;
        return true;
    }
    // Formats may share an extension, so the selected one is tried before the list's order
    // decides.
    if (HasExtension(m_formats[selected], extension)) {
        type = m_formats[selected].type;
        return true;
    }
    for (const Format& format : m_formats) {
        if (HasExtension(format, extension)) {
            type = format.type;
            return true;
        }
    }
    // The name and type are left as the caller passed them.
    return false;
}

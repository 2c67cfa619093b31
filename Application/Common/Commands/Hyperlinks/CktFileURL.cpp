/*
 * Converts between file-system paths and file URL text. Each object carries both forms: the URL
 * text in the base class, which may be a relative reference, and the path after resolving against
 * a base. CreateFromPathRelativeToBase fills both from a path, while CreateFromFileURLText first
 * recovers a path from the text and then takes the same route through CreateFromPath.
 */
#include "CktFileURL.h"

#include "CktPathUtilities.h"

#include <cctype>
#include <string>

CktFileURL::CktFileURL(const CString& text, const CString& path, bool directory)
    : CktURL(text), m_path(path), m_directory(directory)
{
    // A path of one character is left alone, otherwise the root "/" would become empty.
    if (m_path.GetLength() > 1)
        CktPathUtilities::StripTrailingSlash(&m_path);
}

CktFileURL::~CktFileURL() = default;

CString CktFileURL::EscapePath(const CString& path)
{
    static const char* const digits = "0123456789ABCDEF";
    static const std::string kept = "-._~/!$&'()*+,;=:@";
    // Escaping goes byte by byte over UTF-8, so U+00E9 becomes "%C3%A9". "%", "#" and "?" are not
    // in the kept set and are escaped as well.
    const std::string bytes = path.GetUTF8();
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The limit of 0x80 keeps isalnum from accepting higher bytes as letters under some
        // locales.
        if ((byte < 0x80 && std::isalnum(byte) != 0) || kept.find(c) != std::string::npos) {
            out += c;
            continue;
        }
        out += '%';
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
    return CString(out.c_str(), static_cast<unsigned long>(out.size()));
}

CString CktFileURL::GetAbsoluteString() const
{
    if (!CktPathUtilities::IsAbsoluteFilename(m_path))
        return m_string;
    CString text = CString(u"file://") + EscapePath(m_path);
    // The constructor stripped the closing slash from the path, so a directory gets it back here;
    // the root already ends in one.
    if (m_directory && m_path != u"/")
        text += u'/';
    return text;
}

bool CktFileURL::IsFileURL(const CString& text)
{
    if (text.IsEmpty() || !IsValidURLString(text))
        return false;
    if (!GetSchemeOf(text).IsEmpty())
        return text.Left(5) == u"file:";
    return true;
}

CktFileURL* CktFileURL::CreateFromPath(const CString& path, bool isDirectory)
{
    return CreateFromPathRelativeToBase(path, nullptr, isDirectory);
}

CktFileURL* CktFileURL::CreateFromPathRelativeToBase(const CString& path, const CktFileURL* base, bool isDirectory)
{
    CString text = EscapePath(path);
    if (isDirectory && !text.IsEmpty() && text.Right(1) != u"/")
        text += u'/';
    if (CktPathUtilities::IsAbsoluteFilename(path))
        return new CktFileURL(CString(u"file://") + text, path, isDirectory);
    // Only the path is resolved, not the text: "docs/a.txt" against "/home/u" keeps that text but
    // has the path "/home/u/docs/a.txt".
    const CString absolute =
        base != nullptr ? CktPathUtilities::RelativeToAbsoluteFilename(path, base->GetFileSystemPath()) : path;
    return new CktFileURL(text, absolute, isDirectory);
}

CktFileURL* CktFileURL::CreateFromFileURLText(const CString& folder, const CString& text)
{
    CString rest(text);
    if (GetSchemeOf(text) == u"file") {
        rest = text.Mid(5);
        if (rest.Left(2) == u"//") {
            // An authority, "localhost" or none, comes before the absolute path.
            const int slash = rest.Find(CString(u"/"), 2);
            rest = slash < 0 ? CString() : rest.Mid(static_cast<unsigned>(slash));
        }
    }
    const int end = rest.FindOneOf(CString(u"?#"));
    if (end >= 0)
        rest = rest.Left(static_cast<unsigned>(end));
    // Read from the text now, because the constructor later strips the closing slash from the path
    // and the hint would be gone.
    const bool directory = rest.GetLength() > 1 && rest.Right(1) == u"/";
    CString path = ReplacePercentEscapes(rest);
    if (path.IsEmpty())
        return nullptr;
    if (!CktPathUtilities::IsAbsoluteFilename(path) && !folder.IsEmpty())
        path = CktPathUtilities::RelativeToAbsoluteFilename(path, folder);
    return CreateFromPath(path, directory);
}

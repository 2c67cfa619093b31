/*
 * Keeps a file link as a base folder, a path and arguments, and converts between that and the text
 * forms of a link. A link is created from a ready path, from an address that may carry quotes and
 * arguments, or from a URL. Each of these routes replaces percent escapes before the path is kept,
 * and GetURLString puts them back.
 */
#include "CktFilePathHyperlink.h"

#include "CktGraphicsImageFactory.h"
#include "CktPathUtilities.h"
#include "CktURL.h"

CktFilePathHyperlink::CktFilePathHyperlink(const CString& folder, const CString& path, const CString& arguments)
    : m_folder(folder), m_path(path), m_arguments(arguments)
{
}

CktFilePathHyperlink::~CktFilePathHyperlink() = default;

bool CktFilePathHyperlink::IsAbsolute() const
{
    return CktPathUtilities::IsAbsoluteFilename(m_path);
}

CString CktFilePathHyperlink::GetAbsolutePath() const
{
    // A relative path is resolved at each call and stays relative in m_path.
    return IsAbsolute() ? m_path : CktPathUtilities::RelativeToAbsoluteFilename(m_path, m_folder);
}

CString CktFilePathHyperlink::GetURLString() const
{
    const CString escaped = CktURL::AddPercentEscapes(m_path);
    return IsAbsolute() ? CString(u"file://") + escaped : escaped;
}

void CktFilePathHyperlink::WriteToHyperlinkProperty(CktHyperlinkProperty* property) const
{
    WriteAttributes(property, GetStoredURL(), CString(), IsAbsolute());
}

CString CktFilePathHyperlink::GetStoredURL() const
{
    CString quoted(GetAddress());
    CktPathUtilities::QuotePath(quoted);
    return quoted;
}

CktGraphicsImage* CktFilePathHyperlink::CreateIcon()
{
    CktGraphicsImageFactory* factory = CktGraphicsImageFactory::Get();
    // Set before the icon is made, so it is true even when the result is null.
    m_ownsIcon = true;
    return factory != nullptr ? factory->CreateFileIcon(GetAbsolutePath()) : nullptr;
}

void CktFilePathHyperlink::SplitPathAndArguments(const CString& text, CString& path, CString& arguments)
{
    const auto unquoteAll = [](CString value) {
        // Repeats until UnquotePath reports false, so nested quotes come off too.
        while (CktPathUtilities::UnquotePath(value)) {
        }
        return value;
    };
    arguments.Empty();
    if (text.IsEmpty() || text.GetAt(0) != u'"') {
        // Unquoted text splits at its first blank: a.txt -v gives a.txt and -v. A leading blank
        // does not split, and the whole text is the path.
        const int blank = text.Find(CString(u" "));
        if (blank > 0) {
            path = text.Left(static_cast<unsigned>(blank));
            arguments = text.Mid(static_cast<unsigned>(blank + 1));
        } else {
            path = text;
        }
        return;
    }
    // Starting at 1 skips the opening quote. In "a b" -x the closing quote is at 4, so the path is
    // taken from the first five characters and the arguments start at 6.
    const int closing = text.Find(CString(u"\" "), 1);
    if (closing > 0) {
        path = unquoteAll(text.Left(static_cast<unsigned>(closing + 1)));
        arguments = text.Mid(static_cast<unsigned>(closing + 2));
        return;
    }
    path = unquoteAll(text);
}

CString CktFilePathHyperlink::CleanPath(const CString& path)
{
    return CktURL::ReplacePercentEscapes(CktPathUtilities::NormalizedPath(path, CktPathUtilities::kKeepTrailingChar));
}

CktFilePathHyperlink* CktFilePathHyperlink::Create(const CString& folder, const CString& path, const CString& arguments)
{
    return new CktFilePathHyperlink(folder, CleanPath(path), arguments);
}

CktFilePathHyperlink* CktFilePathHyperlink::CreateFromAddress(const CString& folder, const CString& address)
{
    CString path;
    CString arguments;
    SplitPathAndArguments(address, path, arguments);
    path = CleanPath(path);
    if (path.IsEmpty())
        return nullptr;
    return new CktFilePathHyperlink(folder, path, arguments);
}

CktFilePathHyperlink* CktFilePathHyperlink::CreateFromFileURL(const CString& folder, const CString& url)
{
    CString rest(url);
    if (CktURL::GetSchemeOf(url) == u"file") {
        rest = url.Mid(5);
        if (rest.Left(2) == u"//") {
            // An authority, "localhost" or none, comes before the absolute path.
            const int slash = rest.Find(CString(u"/"), 2);
            rest = slash < 0 ? CString() : rest.Mid(static_cast<unsigned>(slash));
        }
    }
    // Cut before unescaping, so that %23 in a file name becomes # without ending the path.
    const int end = rest.FindOneOf(CString(u"?#"));
    if (end >= 0)
        rest = rest.Left(static_cast<unsigned>(end));
    const CString path = CktURL::ReplacePercentEscapes(rest);
    if (path.IsEmpty())
        return nullptr;
    return new CktFilePathHyperlink(folder, path, CString());
}

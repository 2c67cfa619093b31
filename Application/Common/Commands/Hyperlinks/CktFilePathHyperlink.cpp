/*
 * Holds a file link as a path plus the folder it may be relative to, and turns it into a URL, a
 * stored text or an icon. The factories differ in how they treat "%" in their input, and quotes
 * carry that difference. GetStoredURL writes the path quoted and CreateFromAddress reads a quoted
 * path literally, so a file whose name really contains "%20" keeps it through saving and loading.
 */
#include "CktFilePathHyperlink.h"

#include "CktFileURL.h"
#include "CktGraphicsImageFactory.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktPathUtilities.h"
#include "CktURL.h"
#include "SECFileSystem.h"

#include <memory>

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
    return IsAbsolute() ? m_path : CktPathUtilities::RelativeToAbsoluteFilename(m_path, m_folder);
}

CString CktFilePathHyperlink::GetURLString() const
{
    std::unique_ptr<CktFileURL> url(CreateURLRef());
    return url->GetString();
}

CktFileURL* CktFilePathHyperlink::CreateURLRef() const
{
    std::unique_ptr<CktFileURL> folder(CktFileURL::CreateFromPath(m_folder, true));
    // The path text alone does not tell a folder from a file, so the disk is asked; a folder's URL
    // gets a closing "/".
    const bool directory = SECFileSystem().DirectoryExists(GetAbsolutePath());
    // The base is only read during this call, so the folder URL may be freed on return. An empty
    // folder counts as no base.
    return CktFileURL::CreateFromPathRelativeToBase(m_path, m_folder.IsEmpty() ? nullptr : folder.get(), directory);
}

void CktFilePathHyperlink::SetAbsolute(bool absolute)
{
    // With no folder there is nothing to be relative to, and an absolute path then stays as it is.
    if (IsAbsolute() && !absolute && !m_folder.IsEmpty())
        m_path = CktPathUtilities::CalcRelativePathname(m_path, m_folder);
    else if (!IsAbsolute() && absolute)
        m_path = CktPathUtilities::RelativeToAbsoluteFilename(m_path, m_folder);
}

void CktFilePathHyperlink::Open(CktOpenHyperlinkCommand* command)
{
    if (command != nullptr)
        command->OpenFile(this);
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
    // Tells the base destructor to delete the icon, which is made for this link alone.
    m_ownsIcon = true;
    return factory != nullptr ? factory->CreateFileIcon(GetAbsolutePath()) : nullptr;
}

void CktFilePathHyperlink::SplitPathAndArguments(const CString& text, CString& path, CString& arguments)
{
    // Strips quotes until UnquotePath returns false, so a text quoted more than once still ends as
    // a bare path.
    const auto unquoteAll = [](CString value) {
        while (CktPathUtilities::UnquotePath(value)) {
        }
        return value;
    };
    arguments.Empty();
    if (text.IsEmpty() || text.GetAt(0) != u'"') {
        // Unquoted, the first blank ends the path: "a.doc /x" gives "a.doc" and "/x". A blank at
        // index 0 splits nothing. Callers whose path may hold blanks must quote it first.
        const int blank = text.Find(CString(u" "));
        if (blank > 0) {
            path = text.Left(static_cast<unsigned>(blank));
            arguments = text.Mid(static_cast<unsigned>(blank + 1));
        } else {
            path = text;
        }
        return;
    }
    // The search starts at 1 to pass over the opening quote. For "a b" in quotes followed by a
    // blank and /x, closing is 4, the path is cut from the first 5 characters and the arguments
    // start at 6.
    const int closing = text.Find(CString(u"\" "), 1);
    if (closing > 0) {
        path = unquoteAll(text.Left(static_cast<unsigned>(closing + 1)));
        arguments = text.Mid(static_cast<unsigned>(closing + 2));
        return;
    }
    path = unquoteAll(text);
}

CString CktFilePathHyperlink::CleanPath(const CString& path, bool literal)
{
    const CString normalized = CktPathUtilities::NormalizedPath(path, CktPathUtilities::kKeepTrailingChar);
    if (literal)
        return normalized;
    // A "%" that starts no escape is part of the name.
    const CString replaced = CktURL::ReplacePercentEscapes(normalized);
    // An empty result would lose the path, so the text before replacement is kept instead.
    return replaced.IsEmpty() ? normalized : replaced;
}

CktFilePathHyperlink* CktFilePathHyperlink::Create(const CString& folder, const CString& path, const CString& arguments)
{
    return new CktFilePathHyperlink(folder, CleanPath(path, false), arguments);
}

CktFilePathHyperlink* CktFilePathHyperlink::CreateFromAddress(const CString& folder, const CString& address)
{
    CString path;
    CString arguments;
    SplitPathAndArguments(address, path, arguments);
    // A quoted path is the stored form: its "%" are the file's own.
    path = CleanPath(path, !address.IsEmpty() && address.GetAt(0) == u'"');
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
            // After "file:" is cut, "//localhost/a" has its next slash at 11 and leaves "/a". An
            // authority with no slash after it leaves nothing, and the function returns null.
            rest = slash < 0 ? CString() : rest.Mid(static_cast<unsigned>(slash));
        }
    }
    // The query and fragment are cut before escapes are replaced; the other way round, a "%23" or
    // "%3F" belonging to the file name would be taken for a delimiter.
    const int end = rest.FindOneOf(CString(u"?#"));
    if (end >= 0)
        rest = rest.Left(static_cast<unsigned>(end));
    const CString path = CktURL::ReplacePercentEscapes(rest);
    if (path.IsEmpty())
        return nullptr;
    return new CktFilePathHyperlink(folder, path, CString());
}

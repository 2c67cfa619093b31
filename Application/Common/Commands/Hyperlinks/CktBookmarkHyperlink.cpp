/*
 * Represents a link to a topic as a map path plus a pointer text that names a bookmark or an
 * object identity. Links are built from a topic, an address, a topic URL or a stored property; the
 * last two go through CreateFromAddress, which splits, checks and resolves the text. An empty path
 * stands for the map that holds the link, and reading and writing a property both preserve that
 * meaning. The pointer text is the basis of the address, and the parsed pointer object is made
 * from it on demand.
 */
#include "CktBookmarkHyperlink.h"

#include "CktDocument.h"
#include "CktBookmarkProperty.h"
#include "CktHyperlinkProperty.h"
#include "CktId.h"
#include "CktOpenHyperlinkCommand.h"
#include "CktPathUtilities.h"
#include "CktStockImages.h"
#include "CktTopic.h"
#include "CktTopicXPointer.h"
#include "CktURL.h"

namespace CktBookmarkHyperlinkDetail {

const char16_t* const kTopicScheme = u"tltopic://";

bool HasMapExtension(const CString& path)
{
    for (const char16_t* extension : {u"tlap", u"xtlap", u"tlat", u"xtlat", u"tlmp", u"xtlmp"}) {
        const CString ending = CString(u".") + CString(extension);
        // The path must be longer than the ending, so a bare ".tlap" does not count as a map. Case
        // is ignored.
        if (path.GetLength() > ending.GetLength()
            && path.Right(static_cast<unsigned>(ending.GetLength())).CompareNoCase(ending) == 0)
            return true;
    }
    return false;
}

}  // namespace CktBookmarkHyperlinkDetail

CktBookmarkHyperlink::CktBookmarkHyperlink(const CString& mapPath, const CString& pointer)
    : m_mapPath(mapPath), m_pointer(pointer)
{
}

CktBookmarkHyperlink::~CktBookmarkHyperlink() = default;

CString CktBookmarkHyperlink::GetAddress() const
{
    return m_mapPath + CString(u"#") + m_pointer;
}

// Escapes the whole address after the scheme; CreateFromTopicURL undoes this in the reverse order.
CString CktBookmarkHyperlink::GetURLString() const
{
    return CString(CktBookmarkHyperlinkDetail::kTopicScheme) + CktURL::AddPercentEscapes(GetAddress());
}

CString CktBookmarkHyperlink::GetCachedName() const
{
    // A cached name wins, then the bookmark name in the pointer, then the identity.
    if (!m_cachedName.IsEmpty())
        return m_cachedName;
    CString name;
    CString identity;
    ParsePointer(m_pointer, name, identity);
    return name.IsEmpty() ? identity : name;
}

void CktBookmarkHyperlink::WriteToHyperlinkProperty(CktHyperlinkProperty* property) const
{
    // A topic of the map that holds the link is stored without the map's path, so that the
    // link keeps pointing into the map when its file is copied, renamed or sent.
    CString address = GetAddress();
    if (property != nullptr && IsPathOfDocument(m_mapPath, dynamic_cast<CktDocument*>(property->GetHost())))
        address = CString(u"#") + m_pointer;
    WriteAttributes(property, address, GetCachedName(), false);
}

bool CktBookmarkHyperlink::IsPathOfDocument(const CString& path, CktDocument* document)
{
    // A document without a path matches nothing, so two empty paths are not taken for the same
    // file.
    return !path.IsEmpty() && document != nullptr && !document->GetPath().IsEmpty() &&
           CktPathUtilities::AreFilenamesEqual(document->GetPath(), path);
}

CktGraphicsImage* CktBookmarkHyperlink::CreateIcon()
{
    // The icon is a stock image, so the link must not own it.
    m_ownsIcon = false;
    return m_mapPath.IsEmpty() ? CktStockImages::GetHyperlinkMapImage() : CktStockImages::GetHyperlinkOtherMapImage();
}

CString CktBookmarkHyperlink::MakeBookmarkPointer(const CString& bookmarkName)
{
    return CktTopicXPointer::MakeBookmarkText(bookmarkName);
}

CString CktBookmarkHyperlink::MakeIdentityPointer(const CString& identity)
{
    return CktTopicXPointer::MakeIdentityText(identity);
}

bool CktBookmarkHyperlink::ParsePointer(const CString& pointer, CString& bookmarkName, CString& identity)
{
    return CktTopicXPointer::Parse(pointer, bookmarkName, identity);
}

CktTopicXPointer* CktBookmarkHyperlink::GetTopicXPointer()
{
    // Parsed on first use and kept; the link owns the object and the caller only borrows it.
    if (m_pTopicPointer == nullptr)
        m_pTopicPointer.reset(CktTopicXPointer::FromString(m_pointer));
    return m_pTopicPointer.get();
}

void CktBookmarkHyperlink::SetTopicXPointer(CktTopicXPointer* pointer)
{
    // Resetting the smart pointer to the object it already holds would delete that object and
    // leave it dangling.
    if (pointer == m_pTopicPointer.get())
        return;
    m_pTopicPointer.reset(pointer);
    // Keeps the text in step with the object, since addresses and names are built from the text.
    m_pointer = pointer != nullptr ? pointer->ToString() : CString();
}

void CktBookmarkHyperlink::Open(CktOpenHyperlinkCommand* command)
{
    if (command != nullptr)
        command->OpenTopic(this);
}

CktBookmarkHyperlink* CktBookmarkHyperlink::CreateForTopic(CktTopic* topic)
{
    if (topic == nullptr)
        return nullptr;
    CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
    CString pointer;
    // A non-empty bookmark name is preferred; otherwise the topic's object id identifies it.
    if (bookmark != nullptr && !bookmark->m_name.IsNull() && !bookmark->m_name.GetValue().IsEmpty())
        pointer = MakeBookmarkPointer(bookmark->m_name.GetValue());
    else
        pointer = MakeIdentityPointer(static_cast<CString>(topic->GetObjectId()));
    // Without a document the path stays empty. The caller owns the returned link.
    auto* document = dynamic_cast<CktDocument*>(topic->GetHost());
    return new CktBookmarkHyperlink(document != nullptr ? document->GetPath() : CString(), pointer);
}

bool CktBookmarkHyperlink::SplitAddress(const CString& address, CString& path, CString& pointer)
{
    const bool quoted = !address.IsEmpty() && address.GetAt(0) == u'"';
    // The last "#" separates the parts, so a path may contain one itself: "a#b.tlap#x" gives path
    // "a#b.tlap" and pointer "x".
    const int hash = address.ReverseFind(CString(u"#"));
    if (hash < 0)
        return false;
    path = address.Left(static_cast<unsigned>(hash));
    path.Trim();
    pointer = address.Mid(static_cast<unsigned>(hash + 1));
    pointer.Trim();
    // Quotes around the whole address are split between the parts: the path keeps the opening one
    // and the pointer the closing one. The path gets its closing quote back so that it can be
    // unquoted later, and the pointer loses its own.
    if (quoted) {
        path += u'"';
        pointer.TrimRight(CString(u"\""));
    }
    CString name;
    CString identity;
    // The outputs may already be filled when this returns false, so callers must go by the result.
    return !pointer.IsEmpty() && ParsePointer(pointer, name, identity);
}

bool CktBookmarkHyperlink::HasMapDocumentExtension(const CString& path)
{
    return CktBookmarkHyperlinkDetail::HasMapExtension(path);
}

bool CktBookmarkHyperlink::IsMapDocumentPath(const CString& address)
{
    CString path;
    CString pointer;
    if (!SplitAddress(address, path, pointer))
        return false;
    // Unquoting comes first, because a closing quote would hide the extension. An empty path is
    // accepted as the current map.
    CktPathUtilities::UnquotePath(path);
    return path.IsEmpty() || HasMapDocumentExtension(path);
}

CktBookmarkHyperlink* CktBookmarkHyperlink::CreateFromAddress(const CString& folder, const CString& address)
{
    if (!IsMapDocumentPath(address))
        return nullptr;
    CString path;
    CString pointer;
    SplitAddress(address, path, pointer);
    CktPathUtilities::UnquotePath(path);
    // An empty path is left alone, since resolving it against the folder could make it stop
    // meaning the current map.
    if (!path.IsEmpty()) {
        path = CktPathUtilities::NormalizedPath(path, CktPathUtilities::kKeepTrailingChar);
        path = CktPathUtilities::RelativeToAbsoluteFilename(path, folder);
    }
    return new CktBookmarkHyperlink(path, pointer);
}

CktBookmarkHyperlink* CktBookmarkHyperlink::CreateFromTopicURL(const CString& folder, const CString& url)
{
    // The scheme's length is cut off without comparing the text, so the URL must start with the
    // scheme. Unescaping comes before the split, so that an escaped "#" is found.
    const int schemeLength = CString(CktBookmarkHyperlinkDetail::kTopicScheme).GetLength();
    return CreateFromAddress(folder, CktURL::ReplacePercentEscapes(url.Mid(static_cast<unsigned>(schemeLength))));
}

CktBookmarkHyperlink* CktBookmarkHyperlink::CreateFromHyperlinkProperty(CktDocument* document, CktHyperlinkProperty* property)
{
    if (property == nullptr || property->m_url.IsNull())
        return nullptr;
    CktBookmarkHyperlink* link =
        CreateFromAddress(document != nullptr ? document->GetFolder() : CString(), property->m_url.GetValue());
    if (link == nullptr)
        return nullptr;
    // The stored name is carried over so that GetCachedName returns it before any name from the
    // pointer.
    if (!property->m_cachedName.IsNull())
        link->SetCachedName(property->m_cachedName.GetValue());
    // Maps saved with their own path in such a link show and open it as a topic of this map.
    if (IsPathOfDocument(link->m_mapPath, document))
        link->m_mapPath.Empty();
    return link;
}

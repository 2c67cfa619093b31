/*
 * Chooses the kind of link for a URL, a typed address or a stored property, and holds what the
 * kinds share: the icon and the writing of attributes. The address and property factories try a
 * topic link first, then a text with a scheme, and fall back to a file path, so their order of
 * tests decides how an ambiguous text is read. CreateFromURL goes by the scheme alone.
 */
#include "CktHyperlink.h"

#include "CktBookmarkHyperlink.h"
#include "CktDocument.h"
#include "CktFilePathHyperlink.h"
#include "CktGraphicsImage.h"
#include "CktHyperlinkProperty.h"
#include "CktPathUtilities.h"
#include "CktURL.h"
#include "CktURLHyperlink.h"
#include "CktXmlAnyUriAttribute.h"

CktHyperlink::CktHyperlink() = default;

CktHyperlink::~CktHyperlink()
{
    // CreateIcon sets the flag in the derived class; a shared picture must not be deleted with the
    // link.
    if (m_ownsIcon)
        delete m_pIcon;
}

CktGraphicsImage* CktHyperlink::GetIcon()
{
    // A flag of its own, not a null test on the pointer, so that a CreateIcon that gave nothing is
    // not run again at each call.
    if (!m_iconMade) {
        m_iconMade = true;
        m_pIcon = CreateIcon();
    }
    return m_pIcon;
}

void CktHyperlink::Open(CktOpenHyperlinkCommand*) {}

CktGraphicsImage* CktHyperlink::CreateIcon()
{
    m_ownsIcon = false;
    return nullptr;
}

void CktHyperlink::WriteAttributes(CktHyperlinkProperty* property, const CString& url, const CString& cachedName,
                                   bool absolute)
{
    if (property == nullptr)
        return;
    property->m_url.SetValue(url);
    property->m_cachedName.SetValue(cachedName);
    property->m_name.SetValue(CString());
    property->m_hidden.SetValue(false);
    property->m_target.SetValue(CString());
    property->m_absolute.SetValue(absolute);
    property->m_hyperlinkSourceHandling.SetValue(kHyperlinkSourceHandlingCopySource);
    property->m_hyperlinkType.SetValue(kHyperlinkTypeUnknown);
}

bool CktHyperlink::IsStorable() const
{
    return CktXmlAnyUriAttribute::IsValidValue(GetStoredURL());
}

CString CktHyperlink::FolderOf(CktDocument* document)
{
    return document != nullptr ? document->GetFolder() : CString();
}

CktHyperlink* CktHyperlink::CreateFromURL(CktDocument* document, const CString& url)
{
    // A text that is no valid URL still passes when it has a scheme; without one it is refused.
    if (url.IsEmpty() || (!CktURL::IsValidURLString(url) && !CktURL::HasScheme(url)))
        return nullptr;
    const CString scheme = CktURL::GetSchemeOf(url);
    // A valid text without a scheme, such as "docs/a.txt", is a relative reference and becomes a
    // file link.
    if (scheme == u"file" || (scheme.IsEmpty() && CktURL::IsValidURLString(url)))
        return CktFilePathHyperlink::CreateFromFileURL(FolderOf(document), url);
    if (scheme == u"tltopic")
        return CktBookmarkHyperlink::CreateFromTopicURL(FolderOf(document), url);
    CktURL* made = CktURL::CreateKeepingLetters(FolderOf(document), url);
    return made != nullptr ? new CktURLHyperlink(made) : nullptr;
}

CktHyperlink* CktHyperlink::CreateFromAddress(CktDocument* document, const CString& address)
{
    if (address.IsEmpty())
        return nullptr;
    if (CktBookmarkHyperlink::IsMapDocumentPath(address)) {
        if (CktHyperlink* bookmark = CktBookmarkHyperlink::CreateFromAddress(FolderOf(document), address))
            return bookmark;
    }
    if (CktURL::HasScheme(address)) {
        if (CktHyperlink* link = CreateFromURL(document, address))
            return link;
    }
    // Reached also when the topic or URL reading gave nothing. Quoting makes the whole address one
    // path: blanks split off no arguments and "%" is kept literally.
    CString quoted(address);
    CktPathUtilities::QuotePath(quoted);
    return CktFilePathHyperlink::CreateFromAddress(FolderOf(document), quoted);
}

CktHyperlink* CktHyperlink::CreateFromHyperlinkProperty(CktDocument* document, CktHyperlinkProperty* property)
{
    if (property == nullptr || property->m_url.IsNull() || property->m_url.GetValue().IsEmpty())
        return nullptr;
    const CString url = property->m_url.GetValue();
    if (CktBookmarkHyperlink::IsMapDocumentPath(url)) {
        if (CktHyperlink* bookmark = CktBookmarkHyperlink::CreateFromHyperlinkProperty(document, property))
            return bookmark;
    }
    // A stored URL is kept as written and does not pass through CreateFromURL, so here even a
    // "file" scheme gives a URL link.
    if (CktURL::HasScheme(url))
        return new CktURLHyperlink(new CktURL(url));
    // The quotes written by GetStoredURL are still on the text here; text without them is split at
    // its first blank and has its escapes replaced.
    return CktFilePathHyperlink::CreateFromAddress(FolderOf(document), url);
}

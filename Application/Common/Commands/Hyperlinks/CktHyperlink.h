// The base of a topic's hyperlink value: a URL, a topic in a map, or a file path. The factories
// choose the kind from a stored property, a URL or a typed address; relative paths refer to the
// document's folder. Hyperlinks are plain objects owned by whoever made them.
#pragma once

#include "CString.h"

#include <cstdint>

class CktDocument;
class CktGraphicsImage;
class CktHyperlinkProperty;
class CktOpenHyperlinkCommand;

class CktHyperlink {
public:
    enum : int32_t { kFilePathKind = 1, kURLKind = 2, kBookmarkKind = 3 };

    CktHyperlink();
    CktHyperlink(const CktHyperlink&) = delete;
    CktHyperlink& operator=(const CktHyperlink&) = delete;
    virtual ~CktHyperlink();

    // The link's text form, as stored in a hyperlink property.
    virtual CString GetAddress() const = 0;
    // The link as one URL text.
    virtual CString GetURLString() const = 0;
    // True for a URL, false for a file path, for a topic link whether it stays in its map.
    virtual bool IsWithoutFilePath() const = 0;
    // Empty for a URL, the map path of a topic link, the path of a file path.
    virtual CString GetFilePath() const = 0;
    // Calls back the command's opening of this kind; nothing in the base.
    virtual void Open(CktOpenHyperlinkCommand* command);
    // Sets all attributes of the property; nothing for none.
    virtual void WriteToHyperlinkProperty(CktHyperlinkProperty* property) const = 0;
    // The URL the property gets.
    virtual CString GetStoredURL() const { return GetAddress(); }
    // Whether a document holding the link opens again: its reader refuses a URL that is no URI,
    // and a link made from another program's text can be one.
    bool IsStorable() const;
    virtual int32_t GetHyperlinkKind() const = 0;

    // Made on first use and kept; owned or shared as the kind decides.
    CktGraphicsImage* GetIcon();

    // Each returns a new hyperlink, the caller's, or none.
    static CktHyperlink* CreateFromURL(CktDocument* document, const CString& url);
    static CktHyperlink* CreateFromAddress(CktDocument* document, const CString& address);
    static CktHyperlink* CreateFromHyperlinkProperty(CktDocument* document, CktHyperlinkProperty* property);

protected:
    // None in the base.
    virtual CktGraphicsImage* CreateIcon();
    // The eight attributes in their order: the name and target empty, not hidden, the source
    // copied and the type unknown.
    static void WriteAttributes(CktHyperlinkProperty* property, const CString& url, const CString& cachedName,
                                bool absolute);

    bool m_ownsIcon = false;

private:
    static CString FolderOf(CktDocument* document);

    CktGraphicsImage* m_pIcon = nullptr;
    bool m_iconMade = false;
};

// A hyperlink to a topic, in the same map (empty map path) or in another map file. The topic is
// named by its pointer text, by bookmark name or by identity; the address is the map path, "#"
// and the pointer text.
#pragma once

#include "CktHyperlink.h"

class CktBookmarkHyperlink : public CktHyperlink {
public:
    CktBookmarkHyperlink(const CString& mapPath, const CString& pointer);
    ~CktBookmarkHyperlink() override;

    CString GetAddress() const override;
    // "tltopic://" and the address with percent escapes.
    CString GetURLString() const override;
    bool IsWithoutFilePath() const override { return m_mapPath.IsEmpty(); }
    CString GetFilePath() const override { return m_mapPath; }
    void WriteToHyperlinkProperty(CktHyperlinkProperty* property) const override;
    int32_t GetHyperlinkKind() const override { return kBookmarkKind; }

    const CString& GetPointer() const { return m_pointer; }
    void SetCachedName(const CString& name) { m_cachedName = name; }
    // Without one, the pointer's bookmark name or identity text.
    CString GetCachedName() const;

    // Splits a pointer text into its bookmark name or identity text; false when it names nothing.
    static bool ParsePointer(const CString& pointer, CString& bookmarkName, CString& identity);
    static CString MakeBookmarkPointer(const CString& bookmarkName);
    static CString MakeIdentityPointer(const CString& identity);
    // Splits at the last "#"; true when the rest is a valid pointer.
    static bool SplitAddress(const CString& address, CString& path, CString& pointer);
    // A topic-link address whose path is empty or names a map file.
    static bool IsMapDocumentPath(const CString& address);
    static CktBookmarkHyperlink* CreateFromAddress(const CString& folder, const CString& address);
    static CktBookmarkHyperlink* CreateFromTopicURL(const CString& folder, const CString& url);
    static CktBookmarkHyperlink* CreateFromHyperlinkProperty(CktDocument* document, CktHyperlinkProperty* property);

protected:
    // The stock picture of a link into the same map or into another one, shared.
    CktGraphicsImage* CreateIcon() override;

private:
    CString m_mapPath;
    CString m_pointer;
    CString m_cachedName;
};

// A hyperlink to a topic, in the same map (empty map path) or in another map file. The topic is
// named by its pointer text, by bookmark name or by identity; the address is the map path, "#"
// and the pointer text.
#pragma once

#include "CktHyperlink.h"

#include <memory>

class CktTopic;
class CktTopicXPointer;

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
    // Selects the topic, opening its map first when it lies in another one.
    void Open(CktOpenHyperlinkCommand* command) override;

    const CString& GetPointer() const { return m_pointer; }
    // Made from the pointer text on first use and kept by the link; null when the text names
    // nothing.
    CktTopicXPointer* GetTopicXPointer();
    // Takes the pointer; the link's pointer text becomes its text.
    void SetTopicXPointer(CktTopicXPointer* pointer);
    void SetCachedName(const CString& name) { m_cachedName = name; }
    // Without one, the pointer's bookmark name or identity text.
    CString GetCachedName() const;

    // Splits a pointer text into its bookmark name or identity text; false when it names nothing.
    static bool ParsePointer(const CString& pointer, CString& bookmarkName, CString& identity);
    static CString MakeBookmarkPointer(const CString& bookmarkName);
    static CString MakeIdentityPointer(const CString& identity);
    // Splits at the last "#"; true when the rest is a valid pointer.
    static bool SplitAddress(const CString& address, CString& path, CString& pointer);
    // Ends in the extension of a map, template or map part, archive or XML, in any case.
    static bool HasMapDocumentExtension(const CString& path);
    // A topic-link address whose path is empty or names a map file.
    static bool IsMapDocumentPath(const CString& address);
    static CktBookmarkHyperlink* CreateFromAddress(const CString& folder, const CString& address);
    static CktBookmarkHyperlink* CreateFromTopicURL(const CString& folder, const CString& url);
    // A stored path that names the document's own file is read as a topic of this map.
    static CktBookmarkHyperlink* CreateFromHyperlinkProperty(CktDocument* document, CktHyperlinkProperty* property);
    // A link to the topic by its bookmark name, else by identity, with the path of its map
    // (empty for a map never saved).
    static CktBookmarkHyperlink* CreateForTopic(CktTopic* topic);

protected:
    // The stock picture of a link into the same map or into another one, shared.
    CktGraphicsImage* CreateIcon() override;

private:
    // Whether the path names the file of the document (a saved one).
    static bool IsPathOfDocument(const CString& path, CktDocument* document);

    CString m_mapPath;
    CString m_pointer;
    CString m_cachedName;
    std::unique_ptr<CktTopicXPointer> m_pTopicPointer;
};

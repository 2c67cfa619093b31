// Walks the links and pictures of a topic's notes without building a tree: the "<a" and "<img"
// tags of the XHTML text in order, their "href", "target", "name" and "src" values, and the
// replacement of one value inside its tag. A changed text is stored back into the notes when the
// walker moves to another topic or goes away; text the notes reader refuses is dropped.
#pragma once

#include "CObject.h"
#include "CString.h"

#include <string>

class CktTopic;

class CktNotesHyperlinkIterator : public CObject {
    DECLARE_RUNTIME_CLASS(CktNotesHyperlinkIterator)
public:
    explicit CktNotesHyperlinkIterator(CktTopic* topic);
    ~CktNotesHyperlinkIterator() override;

    // Stores the previous topic's changed text, then loads the topic's notes.
    void SetTopic(CktTopic* topic);
    CktTopic* GetTopic() const { return m_pTopic; }

    // Anchors without an "href" value are passed over.
    bool HasNoMoreAnchors() const;
    // Moves to the next anchor; false at the end.
    bool NextAnchor(CString& href, CString& target, CString& name);
    // Replaces the values of the current anchor's attributes that it has (and that changed).
    void WriteAnchor(const CString& href, const CString& target, const CString& name);

    // The next "src" that names no picture stored in the map; empty at the end. Pictures
    // without a source are passed over.
    CString NextImageSource();
    bool HasNoMoreImages();
    void ReplaceImageSource(const CString& source);

    // The current text, UTF-8.
    const std::string& GetText() const { return m_text; }
    bool IsModified() const { return m_modified; }

    // The value of a double-quoted attribute of the tag and where the value starts; npos when
    // the tag has none. The name must stand on its own ("data-href" is no "href").
    static size_t FindAttributeValue(const std::string& tag, const char* name, std::string& value);

private:
    void Load();
    void WriteBack();
    // The next tag at or after from whose name is exactly the given one; npos without one.
    size_t FindTag(const char* name, size_t from) const;
    size_t TagEnd(size_t start) const;
    // Replaces the value of the attribute in the tag at [start, end); the end moves with it.
    void ReplaceValue(size_t start, size_t& end, const char* attribute, const std::string& value);

    CktTopic* m_pTopic = nullptr;
    std::string m_text;
    bool m_modified = false;
    size_t m_anchorStart = 0;
    size_t m_anchorEnd = 0;
    size_t m_imageStart = 0;
    size_t m_imageEnd = 0;
};

// The target of a topic link: a topic by bookmark name or by identity, written as an XPointer
// expression over the map's vocabulary.
#pragma once

#include "CString.h"

class CktId;

class CktTopicXPointer {
public:
    // Takes the id (may be null).
    CktTopicXPointer(const CString& bookmarkName, CktId* topicId);
    CktTopicXPointer(const CktTopicXPointer&) = delete;
    CktTopicXPointer& operator=(const CktTopicXPointer&) = delete;
    virtual ~CktTopicXPointer();

    const CString& GetBookmarkName() const { return m_bookmarkName; }
    // Kept by the pointer; may be null.
    CktId* GetTopicId() const { return m_pTopicId; }
    // By bookmark name when there is one, else by identity; empty when it names nothing.
    CString ToString() const;

    // Prefixes and suffix match in any case, at the start and at the last suffix; the name or
    // identity keeps its case. Fills one output; false when it is empty or the text no pointer.
    static bool Parse(const CString& text, CString& bookmarkName, CString& identity);
    // A new pointer, the caller's; null for a text that is no pointer.
    static CktTopicXPointer* FromString(const CString& text);
    static bool IsValidXPointer(const CString& text);
    static CString MakeBookmarkText(const CString& bookmarkName);
    static CString MakeIdentityText(const CString& identity);

private:
    CString m_bookmarkName;
    CktId* m_pTopicId;
};

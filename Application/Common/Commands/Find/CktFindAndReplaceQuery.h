// What find and replace look for, what they put in its place, how they match, which parts of a
// topic they search and over which topics. A plain value, copied into each command.
#pragma once

#include "CString.h"

#include <cstdint>

// The setters store what they are given without checking it, so valid bits and scope values are up
// to the caller.
class CktFindAndReplaceQuery {
public:
    // Single bits for m_flags, to be combined: 1 | 4 = 5 is a forward search that matches case.
    enum : uint32_t { kMatchCase = 1, kWholeWords = 2, kForward = 4 };
    // Single bits for m_searchInMask; topic text and notes together are 1 | 4 = 5. No name is
    // given to 32.
    enum : uint32_t {
        kSearchTopicText = 1,
        kSearchHyperlink = 2,
        kSearchNotes = 4,
        kSearchResources = 8,
        kSearchTextMarkers = 16,
        kSearchComments = 64
    };
    // These values exclude one another and are compared, not tested as bits.
    enum : int32_t { kScopeMap = 0, kScopeMainTree = 1, kScopeBranch = 2 };

    CktFindAndReplaceQuery() = default;

    // Restores the defaults, which leave kForward clear: after a reset the query searches
    // backwards until SetForward(true).
    void Reset() { *this = CktFindAndReplaceQuery(); }

    const CString& GetFindText() const { return m_findText; }
    void SetFindText(const CString& text) { m_findText = text; }
    const CString& GetReplacement() const { return m_replacement; }
    void SetReplacement(const CString& text) { m_replacement = text; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    uint32_t GetSearchInMask() const { return m_searchInMask; }
    void SetSearchInMask(uint32_t mask) { m_searchInMask = mask; }
    int32_t GetScope() const { return m_scope; }
    void SetScope(int32_t scope) { m_scope = scope; }
    // An integer used as a flag: CktFindCommand ignores collapsing when it is 0 and respects it
    // otherwise.
    int32_t GetVisibleTopicsOnly() const { return m_visibleTopicsOnly; }
    void SetVisibleTopicsOnly(int32_t visibleOnly) { m_visibleTopicsOnly = visibleOnly; }

    bool IsMatchCase() const { return (m_flags & kMatchCase) != 0; }
    bool IsWholeWords() const { return (m_flags & kWholeWords) != 0; }
    bool IsForward() const { return (m_flags & kForward) != 0; }
    // Touches one bit and keeps the others: flags 7 become 3 for backwards, and 3 becomes 7 again
    // for forwards.
    void SetForward(bool forward) { m_flags = forward ? (m_flags | kForward) : (m_flags & ~static_cast<uint32_t>(kForward)); }

    bool IsSearchingTopicText() const { return (m_searchInMask & kSearchTopicText) != 0; }
    bool IsSearchingHyperlink() const { return (m_searchInMask & kSearchHyperlink) != 0; }
    bool IsSearchingNotes() const { return (m_searchInMask & kSearchNotes) != 0; }
    bool IsSearchingResources() const { return (m_searchInMask & kSearchResources) != 0; }
    bool IsSearchingTextMarkers() const { return (m_searchInMask & kSearchTextMarkers) != 0; }
    bool IsSearchingComments() const { return (m_searchInMask & kSearchComments) != 0; }

private:
    CString m_findText;
    CString m_replacement;
    uint32_t m_flags = 0;
    uint32_t m_searchInMask = kSearchTopicText;
    int32_t m_scope = kScopeMap;
    int32_t m_visibleTopicsOnly = 0;
};

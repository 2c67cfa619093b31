/*
 * Implements find and replace over the text of whatever notes editor is installed, using the
 * virtual hooks for the text, the selection and the change itself. FindText remembers its match as
 * a pair of offsets, and GetFoundRange, GetFoundText and ReplaceFoundText work on that pair. The
 * offsets do not follow later edits.
 */
#include "CktNotesManager.h"

#include "CktFindTextMatcher.h"

namespace {

CktNotesManager* g_instance = nullptr;

}  // namespace

CktNotesManager::CktNotesManager() = default;

CktNotesManager::~CktNotesManager() = default;

CktNotesManager* CktNotesManager::GetInstance()
{
    return g_instance;
}

void CktNotesManager::SetInstance(CktNotesManager* manager)
{
    g_instance = manager;
}

bool CktNotesManager::GetSelectedRange(uint32_t& start, uint32_t& end)
{
    start = 0;
    end = 0;
    return false;
}

bool CktNotesManager::FindText(const CString& text, uint8_t options, uint32_t start)
{
    CString content;
    if (!GetContent(content) || content.IsEmpty())
        return false;
    CktTextMatch match;
    // A start beyond the end of the text leaves the match unfound, so the last one is forgotten as
    // after a failed search.
    if (start <= static_cast<uint32_t>(content.GetLength()))
        match = CktFindTextMatcher::Find(content, text, (options & kCaseInsensitiveSearch) == 0, false, static_cast<int32_t>(start));
    if (!match.IsFound()) {
        m_foundStart = m_foundEnd = kNoMatch;
        return false;
    }
    m_foundStart = static_cast<uint32_t>(match.start);
    m_foundEnd = static_cast<uint32_t>(match.end);
    ShowNotes();
    return true;
}

bool CktNotesManager::SelectStoredMatch(const CString& stored, const CString& pattern, bool matchCase, int32_t storedStart)
{
    if (pattern.IsEmpty())
        return false;
    int32_t before = 0;
    // Each search goes on from the end of the last match, so overlapping matches do not count.
    // With matches at 2, 6 and 10 and storedStart 10, before becomes 2.
    for (CktTextMatch match = CktFindTextMatcher::Find(stored, pattern, matchCase, false, 0);
         match.IsFound() && match.start < storedStart; match = CktFindTextMatcher::Find(stored, pattern, matchCase, false, match.end))
        ++before;
    const uint8_t options = matchCase ? 0 : kCaseInsensitiveSearch;
    uint32_t start = 0;
    uint32_t end = 0;
    // Runs before + 1 searches, each from the end of the last, so the example above ends on the
    // third match. If one fails, the editor's selection stays as it was.
    for (int32_t index = 0; index <= before; ++index) {
        if (!FindText(pattern, options, end))
            return false;
        GetFoundRange(start, end);
    }
    SetSelectedRange(start, end);
    return true;
}

void CktNotesManager::GetFoundRange(uint32_t& start, uint32_t& end) const
{
    start = m_foundStart;
    end = m_foundEnd;
}

void CktNotesManager::GetFoundText(CString& text)
{
    text = CString();
    CString content;
    // A remembered end beyond the present text means the text has shrunk since the search.
    if (m_foundStart == kNoMatch || !GetContent(content) || m_foundEnd > static_cast<uint32_t>(content.GetLength()))
        return;
    text = content.Mid(m_foundStart, m_foundEnd - m_foundStart);
}

bool CktNotesManager::ReplaceFoundText(const CString& text)
{
    if (m_foundStart == kNoMatch || !ReplaceRange(m_foundStart, m_foundEnd, text))
        return false;
    // The match now covers the new text: 5 to 8 replaced by five units becomes 5 to 10.
    m_foundEnd = m_foundStart + static_cast<uint32_t>(text.GetLength());
    return true;
}

bool CktNotesManager::GetPlainText(CString& text)
{
    if (!GetContent(text))
        text = CString();
    return true;
}

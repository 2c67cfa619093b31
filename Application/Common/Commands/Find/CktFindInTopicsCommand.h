// Quick find in the texts of all topics of the map: collects every match (any letter case,
// inside words too) in map order and selects the next one after the current position, or the
// previous one, going round the map.
#pragma once

#include "CString.h"
#include "CktCommand.h"

#include <cstdint>
#include <vector>

class CktTopic;

struct CktFindInTopicMatch {
    int32_t start = 0;
    int32_t end = 0;
    CktTopic* topic = nullptr;
};

class CktFindInTopicsCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktFindInTopicsCommand)
public:
    explicit CktFindInTopicsCommand(CktDocument* document);
    ~CktFindInTopicsCommand() override;

    void SetFindText(const CString& text) { m_findText = text; }
    const CString& GetFindText() const { return m_findText; }
    void SetForward(bool forward) { m_forward = forward; }
    bool IsForward() const { return m_forward; }
    // The text selection of the current topic (the inline editor's); both 0 without one.
    void SetSelectionRange(int32_t start, int32_t end);

    bool CanExecute() override;
    void Execute() override;

    // After a run.
    int32_t GetMatchStart() const { return m_matchStart; }
    int32_t GetMatchEnd() const { return m_matchEnd; }
    CktTopic* GetChosenTopic() const { return m_chosenTopic; }
    // 1-based; 0 when there was no match.
    int32_t GetMatchNumber() const { return m_matchNumber; }
    int32_t GetMatchCount() const { return static_cast<int32_t>(m_matches.size()); }
    const std::vector<CktFindInTopicMatch>& GetMatches() const { return m_matches; }

private:
    void Collect(CktTopic* current, size_t& candidate);
    void Choose(CktTopic* current, size_t candidate);

    int32_t m_matchStart = 0;
    int32_t m_matchEnd = 0;
    CktTopic* m_chosenTopic = nullptr;
    bool m_forward = true;
    CString m_findText;
    std::vector<CktFindInTopicMatch> m_matches;
    int32_t m_selectionStart = 0;
    int32_t m_selectionEnd = 0;
    int32_t m_matchNumber = 0;
};

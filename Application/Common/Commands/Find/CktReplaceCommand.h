// Replaces the match that the last find showed with the query's replacement, then finds the next
// match like a find.
#pragma once

#include "CktFindCommand.h"

#include <cstdint>
#include <utility>
#include <vector>

class CktReplaceCommand : public CktFindCommand {
    DECLARE_RUNTIME_CLASS(CktReplaceCommand)
public:
    explicit CktReplaceCommand(CktDocument* document);
    ~CktReplaceCommand() override;

    // The last match is shown and its topic's text is neither handwritten nor read-only.
    bool CanExecute() override;
    void Execute() override;

    // Replaces the find state's match; the count of replacements.
    int32_t ReplaceCurrentMatch();
    // Replaces every whole match in the text (the search's word boundaries); the count.
    static int32_t ReplaceInString(CString& text, const CString& find, const CString& replacement, bool matchCase,
                                   bool wholeWords);
    // Notes replaced in a run are stored when the search leaves their topic; this stores the rest.
    void FinishReplacing() { StoreNotes(); }

    // Replace all changes each topic's text once, when the walk leaves it: the matches found in
    // it are gathered meanwhile, with the text unchanged (the next search goes on from the end of
    // the last one). Takes the state's match when it is one of the topic text that follows those
    // gathered; false for a match in another part or another topic, or when the walk came back
    // round to the gathered text.
    bool GatherTextMatch();
    // The state's match is in the gathered text again, before its last gathered match.
    bool IsBackInGatheredText() const;
    // Replaces the gathered matches by one change of their topic's text; the count.
    int32_t ReplaceGatheredMatches();
    // The next search looks at the state's match topic's text again from its beginning.
    void SearchMatchTextAgain();

private:
    // The state's match range of the text still holds the find text.
    bool MatchStillHolds(const CString& text) const;
    int32_t ReplaceInTopicText(CktTopic* topic);
    int32_t ReplaceInNotes(CktTopic* topic);
    int32_t ReplaceInHyperlink(CktTopic* topic);
    int32_t ReplaceInResources(CktTopic* topic);
    // The match moved its end: a replacement before where the search began moves that too.
    void MatchReplaced(CktTopic* topic, int32_t newLength);

    CktTopic* m_pGatheredTopic = nullptr;
    // Start and end of each gathered match, in the unchanged text, left to right.
    std::vector<std::pair<int32_t, int32_t>> m_gathered;
};

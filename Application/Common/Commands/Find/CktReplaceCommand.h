// Replaces the match that the last find showed with the query's replacement, then finds the next
// match like a find.
#pragma once

#include "CktFindCommand.h"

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

private:
    // The state's match range of the text still holds the find text.
    bool MatchStillHolds(const CString& text) const;
    int32_t ReplaceInTopicText(CktTopic* topic);
    int32_t ReplaceInNotes(CktTopic* topic);
    int32_t ReplaceInHyperlink(CktTopic* topic);
    int32_t ReplaceInResources(CktTopic* topic);
    // The match moved its end: a replacement before where the search began moves that too.
    void MatchReplaced(CktTopic* topic, int32_t newLength);
};

// Finds the next match of a query in the topics of a map and shows it: selects the topic, expands
// the branches above it and selects the matched characters in the inline editor. Each find is a
// new command; the document's find state carries the search from one to the next, forwards or
// backwards, once round the chosen topics back to the topic where the search began.
#pragma once

#include "CktCommand.h"
#include "CktFindAndReplaceQuery.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CktFindCommandState;
class CktMap;
class CktNotesManager;
class CktTopic;
class CktTopicFilter;
class CktTopicNotesText;
struct CktTextMatch;

class CktFindCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktFindCommand)
public:
    // Continuation parts beside those of the find state: the topic is finished after a match
    // that included the resources, the comments or the text markers.
    enum : int32_t { kPartAfterResources = 22, kPartAfterTextMarkers = 50, kPartAfterComments = 100 };
    // Parts of a topic a match was found in.
    enum : uint32_t {
        kFoundText = 1,
        kFoundNotes = 4,
        kFoundHyperlink = 8,
        kFoundResources = 16,
        kFoundTextMarkers = 32,
        kFoundComments = 64
    };

    explicit CktFindCommand(CktDocument* document);
    ~CktFindCommand() override;

    void SetQuery(const CktFindAndReplaceQuery& query) { m_query = query; }
    const CktFindAndReplaceQuery& GetQuery() const { return m_query; }

    bool CanExecute() override;
    void Execute() override;

    // Whether the selection still shows the last match of the document.
    virtual bool IsLastMatchSelected();
    // The topic of the next match, or null; moves the find state.
    CktTopic* FindNextMatch();
    void ResetFindState();
    static void ResetFindState(CktDocument* document);
    // The inline editor's caret and anchor (parts 0 and 1); false and (0, 0) otherwise.
    bool GetTextSelection(int32_t part, int32_t& caret, int32_t& anchor);
    // Edits the selected topic inline with the range selected; an edit of that topic only moves
    // its selection, an edit of another topic ends first. Run from inside a command.
    static void ShowTextMatch(CktDocument* document, CktTopic* topic, int32_t start, int32_t end);

    CktTopic* GetFoundTopic() const { return m_pFoundTopic; }
    uint32_t GetFoundParts() const { return m_foundParts; }
    int32_t GetPart() const { return m_part; }
    int32_t GetMatchStart() const { return m_matchStart; }
    int32_t GetMatchEnd() const { return m_matchEnd; }

    // The texts other than the topic text that the query searches, joined as searched.
    static CString GetHyperlinkAddress(CktDocument* document, CktTopic* topic);
    static CString GetResourcesText(CktTopic* topic);
    static CString GetTextMarkersText(CktTopic* topic);
    // The topics the filter lets through, in map order: a branch from its root, or the whole map
    // with its floating and summary topics.
    static void WalkTopics(CktMap* map, CktTopic* branch, CktTopicFilter* filter, std::vector<CktTopic*>& out);

protected:
    CktFindCommandState* GetState() const;
    void ShowMatch();
    // Selects the match of the notes in the notes editor, which shows the found topic.
    void SelectNotesMatch(CktNotesManager* notes);
    // The notes of the topic, kept while the search stays in it; changed notes of another topic
    // are stored first.
    CktTopicNotesText* GetNotesText(CktTopic* topic);
    void StoreNotes();

    CktFindAndReplaceQuery m_query;
    std::unique_ptr<CktTopicNotesText> m_pNotes;

private:
    struct WalkEntry {
        CktTopic* topic;
        bool revisit;  // the start topic again, up to where the search began
    };
    void BuildWalk(CktTopic* start);
    // The topics of the map or the main tree in the order a find meets them: the main tree's,
    // then (the whole map) the floating trees'.
    void CollectOrder(int32_t scope, std::vector<CktTopic*>& main, std::vector<CktTopic*>& floating);
    std::pair<std::shared_ptr<const std::vector<CktTopic*>>, std::shared_ptr<const std::vector<CktTopic*>>> KeptOrder(int32_t scope);
    // The first entry of the topic in the walk that is not the revisit; the walk's size if none.
    size_t WalkIndexOf(CktTopic* topic);
    // The topics of the walk by scope, in map order.
    void CollectTopics(CktTopic* root, uint32_t phases, bool branch, std::vector<CktTopic*>& out);
    // Searches one topic from the command's part and position; the found parts or 0.
    uint32_t FindInTopic(CktTopic* topic, bool revisit);
    uint32_t FindForward(CktTopic* topic, bool revisit);
    uint32_t FindBackward(CktTopic* topic, bool revisit);
    uint32_t FindInOtherTexts(CktTopic* topic, int32_t& part);
    bool AcceptInRevisit(int32_t part, int32_t start) const;
    void RecordMatch(CktTopic* topic, int32_t part, int32_t start, int32_t end);

    int32_t m_part = 1;
    int32_t m_matchStart = 0;
    int32_t m_matchEnd = 0;
    CktTopic* m_pFoundTopic = nullptr;
    uint32_t m_foundParts = 0;
    bool m_selectionConfirmed = false;

    // The walk of the current search, built once per command.
    std::vector<WalkEntry> m_walk;
    // The walk's topics with their first entries, sorted; made on the second look-up of a walk.
    std::vector<std::pair<CktTopic*, size_t>> m_walkIndex;
    bool m_walkLookedUp = false;
    CktTopic* m_pWalkStart = nullptr;
    bool m_walkForward = true;
};

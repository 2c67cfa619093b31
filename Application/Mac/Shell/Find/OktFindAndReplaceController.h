// The application's one find and replace panel: edits the find query, keeps a history of find
// texts, shares the find text through the find pasteboard, keeps its options and place in the
// preferences and runs find, replace, replace-and-find and replace all on the active map. The map
// windows' find actions read its query whether or not the panel is open.
#pragma once

#include "CktFindAndReplaceQuery.h"

#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class CktDocument;

class OktFindAndReplaceController {
public:
    // The buttons by tag.
    enum : int { kReplaceAll = 0, kReplaceAndFind = 2, kFindNext = 4, kFindPrevious = 5 };
    enum : size_t { kHistorySize = 10 };

    static OktFindAndReplaceController& GetSingleton();
    // A copy of the panel's query, loaded from the preferences on first use.
    static CktFindAndReplaceQuery Query();
    static void Show();
    // The map window's find action: the find pasteboard's text with the panel's query, forwards
    // or backwards, replacing the shown match first when asked. Beeps and starts the next search
    // afresh when nothing is found; answers whether a match was found.
    static bool RunFindAction(CktDocument* document, bool forward, bool replace);
    // The primary selected topic's text becomes the find text (pasteboard and open panel).
    static void UseSelectionForFind(CktDocument* document);

    // Where the panel stands and whether its options are shown, as kept in the preferences.
    struct Placement {
        int x = 0;
        int y = 0;
        bool positioned = false;  // both x and y were stored
        bool optionsShown = true;
    };

    // Puts the text at the top of the list, without a duplicate, keeping at most ten.
    static void AddToHistory(std::vector<std::string>& history, const std::string& text);
    // The query from the stored preferences (a search-in mask of 0 searches topic texts).
    static void LoadQuery(CktFindAndReplaceQuery& query, Placement& placement);
    static void SaveQuery(const CktFindAndReplaceQuery& query, const Placement& placement);

    GtkWidget* GetWindow() const { return m_window; }
    const std::vector<std::string>& GetHistory() const { return m_history; }
    // As the buttons do.
    void ButtonClicked(int tag);
    // Reads the controls into the query.
    void SetQueryFromDialog();
    void SetDialogFromQuery();
    void AdjustButtons();
    void ReplacementChanged();
    // Shows or hides the options; the top edge stays and the choice is stored.
    void ToggleOptions();
    bool AreOptionsShown() const { return m_placement.optionsShown; }
    // As the panel does when it becomes the active window: without an open map it hides itself;
    // it takes the find pasteboard's text.
    void BecameActive();
    // Writes the options and the place to the preferences, as losing the focus does.
    void SaveToPreferences();

    GtkWidget* m_findText = nullptr;
    GtkWidget* m_replaceText = nullptr;
    GtkWidget* m_checkTopicText = nullptr;
    GtkWidget* m_checkNotes = nullptr;
    GtkWidget* m_checkHyperlinks = nullptr;
    GtkWidget* m_checkResources = nullptr;
    GtkWidget* m_checkTextMarkers = nullptr;
    GtkWidget* m_checkComments = nullptr;
    GtkWidget* m_checkVisibleTopicsOnly = nullptr;
    GtkWidget* m_checkCaseSensitive = nullptr;
    GtkWidget* m_checkWholeWords = nullptr;
    GtkWidget* m_findWithin = nullptr;
    GtkWidget* m_replaceAllButton = nullptr;
    GtkWidget* m_replaceButton = nullptr;
    GtkWidget* m_replaceAndFindButton = nullptr;
    GtkWidget* m_previousButton = nullptr;
    GtkWidget* m_nextButton = nullptr;
    GtkWidget* m_toggleOptionsButton = nullptr;
    GtkWidget* m_optionsBox = nullptr;

private:
    OktFindAndReplaceController();
    void Build();
    void ConnectFieldsAndWindow();
    void ShowOptions(bool shown);

    GtkWidget* m_window = nullptr;
    CktFindAndReplaceQuery m_query;
    std::vector<std::string> m_history;
    bool m_replaceTextIsEmpty = true;
    bool m_textMarkersValue = false;
    Placement m_placement;
};

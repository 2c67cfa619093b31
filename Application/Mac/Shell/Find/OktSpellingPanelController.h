// The spelling panel and the map window's spelling actions: find the next misspelled word of the
// map, change it to the text of the panel, ignore it everywhere in the map, or add it to the
// dictionary. The panel shows the word found with the checker's guesses, or that the map is
// checked, or that its language has no dictionary.
#pragma once

#include "CString.h"
#include "CktSpellingQuery.h"

#include <cstdint>
#include <map>
#include <vector>

typedef struct _GtkWidget GtkWidget;
class CktDocument;

class OktSpellingPanelController {
public:
    static OktSpellingPanelController& GetSingleton();

    // The window's actions on its map.
    static void ShowPanel(CktDocument* document);
    static void FindNext(CktDocument* document);
    // The panel's word is ignored in all the map's topic texts.
    static void Ignore(CktDocument* document);
    static void Change(CktDocument* document, const CString& replacement);
    static void Learn(CktDocument* document);
    // A map window closed: its query goes.
    static void Forget(CktDocument* document);

    // The spell checker's current language (a lower-case tag, "de-de"): the language of the map
    // checked last, or the one chosen in the panel; empty before either.
    const CString& GetLanguage() const { return m_language; }
    void SetLanguage(const CString& language);
    // The current language becomes the map's, through the document's properties; false when
    // there is none or the map takes none.
    static bool SetDocumentLanguage(CktDocument* document);

    const CString& GetWord() const { return m_word; }
    const std::vector<CString>& GetGuesses() const { return m_guesses; }
    const CString& GetStatus() const { return m_status; }
    GtkWidget* GetWindow() const { return m_window; }

private:
    OktSpellingPanelController() = default;
    void Build();
    // After a step: the word found (empty: none) shown with its guesses.
    void Update(CktDocument* document, const CString& word, bool languageMissing);
    CktSpellingQuery& QueryOf(CktDocument* document);
    void Run(CktDocument* document, int answer, const CString& replacement);

    std::map<CktDocument*, CktSpellingQuery> m_queries;
    std::map<CktDocument*, int32_t> m_lastKinds;
    CktDocument* m_lastDocument = nullptr;
    CString m_word;
    std::vector<CString> m_guesses;
    CString m_status;
    GtkWidget* m_window = nullptr;
    GtkWidget* m_wordLabel = nullptr;
    GtkWidget* m_replacement = nullptr;
    GtkWidget* m_guessList = nullptr;
    GtkWidget* m_statusLabel = nullptr;
    GtkWidget* m_changeButton = nullptr;
    GtkWidget* m_languageList = nullptr;
    CString m_language;
};

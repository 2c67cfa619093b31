// One step of the spelling check of a map: carries out the user's answer on the word shown
// (ignore, ignore all, add to dictionary), then looks for the next misspelled word from where
// the last step stopped, in topic texts and then in notes, over the map, the main tree or a
// branch, and shows it: the topic's text opened for editing with the word selected, or the topic
// whose notes hold it. Going round to where the check began finds nothing.
#pragma once

#include "CString.h"
#include "CktCommand.h"
#include "CktSpellingQuery.h"

#include <cstdint>
#include <vector>

class CktInlineEditor;
class CktSpellChecker;
class CktSpellingCommandState;
class CktTopic;

class CktSpellingCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktSpellingCommand)
public:
    enum : int32_t { kResultNone = 0, kResultInText = 1, kResultInNotes = 2 };

    // A null checker is the application's.
    CktSpellingCommand(CktDocument* document, CktSpellChecker* checker, CktTopic* restrictTopic = nullptr);
    ~CktSpellingCommand() override;

    CktSpellingQuery& GetQuery() { return m_query; }
    void SetQuery(const CktSpellingQuery& query) { m_query = query; }
    void SetIgnoreOnce(bool set) { m_ignoreOnce = set; }
    void SetIgnoreAll(bool set);
    void SetAddToDictionary(bool set) { m_addToDictionary = set; }

    // A document is enough: the first step has no word to answer yet, and an answer with an
    // empty word does nothing.
    bool CanExecute() override;
    void Execute() override;
    // The document still shows the last word found as the check left it: the topic selected,
    // and the word selected in its inline editor (for a word of the topic text).
    virtual bool IsStateCurrent();

    int32_t GetResult() const { return m_result; }
    int32_t GetResultKind() const { return m_resultKind; }
    const CString& GetMisspelledWord() const { return m_misspelledWord; }
    CktTopic* GetFoundTopic() const { return m_pFoundTopic; }
    int32_t GetFoundStart() const { return m_foundStart; }
    int32_t GetFoundEnd() const { return m_foundEnd; }
    // The document's language has no dictionary: nothing was checked.
    bool IsLanguageMissing() const { return m_languageMissing; }

protected:
    CktSpellingCommandState* GetState() const;
    // The active view's inline editor when it edits the topic (any topic for null), else null.
    CktInlineEditor* GetEditor(CktTopic* topic) const;
    // The text a spelling step reads: the editor's working copy while the topic is edited.
    static CString TextOf(CktTopic* topic, CktInlineEditor* editor);
    static bool IsWordStillInPlace(CktInlineEditor* editor, CktSpellingCommandState* state);

private:
    void Answer();
    void Search();
    // The topics one search visits from the current topic, in order.
    std::vector<CktTopic*> BuildWalk(CktTopic* start, CktTopic* current);
    void Collect(CktTopic* root, int32_t family, bool branch, std::vector<CktTopic*>& out) const;
    int32_t CheckTopic(CktTopic* topic, CktSpellingCommandState* state);
    void Show();
    // Shows the found topic's notes in the notes editor with the word selected.
    void ShowNotesWord();

    CktTopic* m_pRestrictTopic;
    CktTopic* m_pFoundTopic = nullptr;
    int32_t m_result = kResultNone;
    int32_t m_foundStart = -1;
    int32_t m_foundEnd = -1;
    int32_t m_stateCurrentCache = -1;
    CktSpellingQuery m_query;
    CktSpellChecker* m_pChecker;
    int32_t m_resultKind = 0;
    CString m_misspelledWord;
    CString m_correction;
    CString m_third;
    std::vector<CString> m_guesses;
    bool m_ignoreOnce = false;
    bool m_ignoreAll = false;
    bool m_addToDictionary = false;
    CString m_dictionaryName;
    uint16_t m_language = 0;
    bool m_languageMissing = false;
};

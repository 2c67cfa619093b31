/*
 * Execute drives one step in a fixed order: Answer, IsStateCurrent, Search, Show. Progress lives
 * in the document's CktSpellingCommandState and not in the command, so a new command object can go
 * on where the last one stopped; the members here hold the request and the result of this run.
 * Search lines up the topics with BuildWalk and gives them to CheckTopic one by one, which moves
 * phase, resume offset and found range together. Show then puts selection and editor into the
 * condition that IsStateCurrent looks for on the next step.
 */
#include "CktSpellingCommand.h"

#include "CktAddToDictionaryCommand.h"
#include "CktAppDataModelUtilities.h"
#include "CktDocument.h"
#include "CktFindCommand.h"
#include "CktIgnoreAllCommand.h"
#include "CktIgnoreOnceCommand.h"
#include "CktInlineEditor.h"
#include "CktMakeDataModelObjectVisibleCommand.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktNotesManager.h"
#include "CktSelectionCommand.h"
#include "CktSpellChecker.h"
#include "CktSpellingCommandState.h"
#include "CktSpellingTopicsFilter.h"
#include "CktStartEditModeCommand.h"
#include "CktStopEditModeCommand.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicNotesText.h"
#include "CktVisibleTopicsFilter.h"
#include "CktDocumentChildren.h"
#include "CktSpellingOptionsProperty.h"
#include "TlDataModelVocabulary.h"

#include <CoreFoundation/CFString.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

IMPLEMENT_RUNTIME_CLASS(CktSpellingCommand, CktCommand)

namespace CktSpellingCommandDetail {

TL_DOCUMENT_CHILD_NAME(SpellingOptionsChildName, SpellingOptionsElementName)

// Whether the topic's own spelling options let its text (notes) be checked; read without
// making the options.
bool SpellingAllowed(CktTopic* topic, bool notes)
{
    auto* options = CktDocumentChildren::FindChild<CktSpellingOptionsProperty>(topic, SpellingOptionsChildName());
    // Missing options and an unset value both mean allowed; only a stored false keeps the text or
    // notes out of the check.
    if (options == nullptr)
        return true;
    auto& value = notes ? options->m_spellNotes : options->m_spellText;
    return value.IsNull() || value.GetValue();
}

// Does nothing when the stop command cannot execute, so callers need not test for an open editor
// first.
void StopEditing(CktDocument* document)
{
    CktStopEditModeCommand stop(document, nullptr);
    if (stop.CanExecute())
        CktCommand::Process(&stop);
}

}  // namespace CktSpellingCommandDetail

// Checker and restricting topic are held as plain pointers and are not deleted here, so both must
// outlive the command.
CktSpellingCommand::CktSpellingCommand(CktDocument* document, CktSpellChecker* checker, CktTopic* restrictTopic)
    : CktCommand(document), m_pRestrictTopic(restrictTopic),
      m_pChecker(checker != nullptr ? checker : CktSpellChecker::GetApplicationChecker())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING"));
}

CktSpellingCommand::~CktSpellingCommand() = default;

void CktSpellingCommand::SetIgnoreAll(bool set)
{
    m_ignoreAll = set;
    if (set)
        m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING_IGNORE_ALL"));
}

bool CktSpellingCommand::CanExecute()
{
    return m_pDocument != nullptr;
}

CktSpellingCommandState* CktSpellingCommand::GetState() const
{
    return CktSpellingCommandState::Get(m_pDocument);
}

CktInlineEditor* CktSpellingCommand::GetEditor(CktTopic* topic) const
{
    auto* controller = m_pDocument != nullptr ? dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView()) : nullptr;
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    // An editor without a text property counts as none, since CheckTopic passes that property on
    // when it looks for ignored ranges.
    if (editor == nullptr || !editor->IsActive() || editor->GetTextProperty() == nullptr)
        return nullptr;
    return topic == nullptr || editor->GetTopic() == topic ? editor : nullptr;
}

CString CktSpellingCommand::TextOf(CktTopic* topic, CktInlineEditor* editor)
{
    // Show sets caret and anchor from offsets found in this text, so while the topic is being
    // edited they have to be counted in the editor's copy.
    if (editor != nullptr && editor->GetTopic() == topic)
        return editor->GetPlainText();
    return topic->GetTextProperty()->GetPlainText();
}

bool CktSpellingCommand::IsStateCurrent()
{
    // -1 means not worked out yet, 0 and 1 are remembered answers. Execute goes back to -1 on
    // entry, after Answer and at its end, because answering and showing can change the selection
    // and the editor.
    if (m_stateCurrentCache >= 0)
        return m_stateCurrentCache != 0;
    bool current = false;
    CktSpellingCommandState* state = GetState();
    if (m_pDocument != nullptr && state != nullptr && state->IsValid()) {
        CktSelectionCommand selection(m_pDocument);
        CktTopic* found = state->GetLastFoundTopic();
        // IsValid has already shown that the found topic exists, so an empty selection cannot
        // match here as null against null.
        if (selection.GetPrimaryTopic() == found) {
            if (state->m_foundKind == CktSpellingCommandState::kFoundInText) {
                CktInlineEditor* editor = GetEditor(found);
                // For a word at 4 to 7 the caret must be at 4 and the anchor at 7, the way Show
                // sets them. The same range selected the other way round does not count, because
                // the fallback refuses any selection.
                current = editor != nullptr
                          && ((editor->GetCaretPosition() == state->m_foundStart && editor->GetSelectionAnchor() == state->m_foundEnd)
                              || IsWordStillInPlace(editor, state));
            } else {
                // No notes view holds a selection of its own: the topic selected is the word shown.
                current = state->m_foundKind == CktSpellingCommandState::kFoundInNotes;
            }
        }
    }
    m_stateCurrentCache = current ? 1 : 0;
    return current;
}

bool CktSpellingCommand::IsWordStillInPlace(CktInlineEditor* editor, CktSpellingCommandState* state)
{
    // The spelling panel takes the keyboard focus here and the text field may drop its
    // selection: the word unchanged with the caret on it still counts as shown.
    const int32_t caret = editor->GetCaretPosition();
    if (editor->HasSelection() || caret < state->m_foundStart || caret > state->m_foundEnd || state->m_foundWord.IsEmpty())
        return false;
    const CString text = editor->GetPlainText();
    // The length test comes before Mid: if "See teh" was cut to "See t", the stored end 7 exceeds
    // the length 5 and the word counts as gone.
    return state->m_foundEnd <= text.GetLength()
           && text.Mid(static_cast<unsigned>(state->m_foundStart), static_cast<unsigned>(state->m_foundEnd - state->m_foundStart))
                  == state->m_foundWord;
}

// Carries out whichever answers are set; the three flags are independent. Ignore all and add to
// dictionary work on the word in the query, while ignore once works on the range kept in the state
// and so must run before Search overwrites it.
void CktSpellingCommand::Answer()
{
    CktSpellingCommandState* state = GetState();
    const CString& word = m_query.word;
    if (m_ignoreAll && !word.IsEmpty()) {
        m_pChecker->IgnoreWord(word, m_language);
        CktIgnoreAllCommand ignore(m_pDocument, word, m_pChecker);
        CktCommand::Process(&ignore);
    }
    if (m_ignoreOnce && state != nullptr && state->m_foundKind == CktSpellingCommandState::kFoundInText) {
        // The last argument is a length, not an end: a word at 4 to 7 is passed as 4 and 3.
        CktIgnoreOnceCommand ignore(m_pDocument, state->GetLastFoundTopic(), state->m_foundStart,
                                    state->m_foundEnd - state->m_foundStart);
        if (ignore.CanExecute())
            CktCommand::Process(&ignore);
        CktSpellingCommandDetail::StopEditing(m_pDocument);
    }
    if (m_addToDictionary && !word.IsEmpty()) {
        CktAddToDictionaryCommand add(word, m_dictionaryName, m_language, m_pChecker);
        // The command is constructed without a document, so it gets one before it is processed.
        add.SetCurrentDocument(m_pDocument);
        CktCommand::Process(&add);
    }
}

void CktSpellingCommand::Execute()
{
    // Clearing the result first means that the early returns below report nothing found and not
    // the word of an earlier run.
    m_pFoundTopic = nullptr;
    m_result = kResultNone;
    m_foundStart = m_foundEnd = -1;
    m_resultKind = 0;
    m_misspelledWord.Empty();
    m_stateCurrentCache = -1;
    if (m_pDocument == nullptr)
        return;
    // Needed before Answer, which hands the language to the checker and to the dictionary command.
    m_language = CktSpellChecker::GetDocumentLanguage(m_pDocument);
    m_languageMissing = !CktSpellChecker::IsLanguageAvailable(m_language);
    Answer();
    m_stateCurrentCache = -1;
    CktSpellingCommandState* state = GetState();
    if (state == nullptr)
        return;
    // If the user has moved to another topic or changed the word, the stored position no longer
    // applies. Reset lowers the valid flag, which makes Search begin again from the selected
    // topic.
    if (!IsStateCurrent()) {
        CktSpellingCommandDetail::StopEditing(m_pDocument);
        state->Reset();
    }
    // A language without a dictionary is reported, not checked in another language.
    if (!m_languageMissing)
        Search();
    // The restriction is applied to the word found and not to the walk, which is not confined to
    // that topic.
    if (m_pFoundTopic != nullptr && m_pRestrictTopic != nullptr && m_pFoundTopic != m_pRestrictTopic)
        m_pFoundTopic = nullptr;
    // Without a word shown, a later answer has nothing to act on.
    state->m_wordShown = m_pFoundTopic != nullptr;
    if (m_pFoundTopic != nullptr)
        Show();
    m_stateCurrentCache = -1;
}

// The root matters only for a branch and the family only without one. With no active view nothing
// is collected, as both filters are built on the view.
void CktSpellingCommand::Collect(CktTopic* root, int32_t family, bool branch, std::vector<CktTopic*>& out) const
{
    CktView* view = m_pDocument->GetActiveView();
    if (view == nullptr)
        return;
    // Only the value 1 leaves collapsed branches out; any other value searches them.
    const bool searchCollapsed = m_query.collapsedMode != 1;
    std::unique_ptr<CktTopicFilter> filter;
    if (branch)
        filter = std::make_unique<CktVisibleTopicsFilter>(view, searchCollapsed);
    else
        filter = std::make_unique<CktSpellingTopicsFilter>(view, family, searchCollapsed);
    CktFindCommand::WalkTopics(m_pDocument->GetMap(), branch ? root : nullptr, filter.get(), out);
}

std::vector<CktTopic*> CktSpellingCommand::BuildWalk(CktTopic* start, CktTopic* current)
{
    using Filter = CktSpellingTopicsFilter;
    std::vector<CktTopic*> cycle;
    if (m_query.scope == CktSpellingQuery::kScopeBranch) {
        Collect(start, 0, true, cycle);
        // The start topic leads its branch even when the filter left it out, so the walk is never
        // empty in this scope.
        if (cycle.empty() || cycle.front() != start)
            cycle.insert(cycle.begin(), start);
    } else {
        std::vector<CktTopic*> main;
        Collect(nullptr, Filter::kFamilyMainTree, false, main);
        std::vector<CktTopic*> floating;
        if (m_query.scope == CktSpellingQuery::kScopeMap) {
            // Labels that the main walk already holds are dropped, so that no topic is checked
            // twice in one round.
            std::unordered_set<CktTopic*> inMain(main.begin(), main.end());
            std::vector<CktTopic*> labels;
            Collect(nullptr, Filter::kFamilyFloatingLabels, false, labels);
            for (CktTopic* topic : labels)
                if (inMain.count(topic) == 0)
                    floating.push_back(topic);
        }
        // From the start round its own family, then the other family once.
        const auto inMain = std::find(main.begin(), main.end(), start);
        const auto inFloating = std::find(floating.begin(), floating.end(), start);
        if (inMain != main.end()) {
            cycle.insert(cycle.end(), inMain, main.end());
            cycle.insert(cycle.end(), main.begin(), inMain);
            cycle.insert(cycle.end(), floating.begin(), floating.end());
        } else if (inFloating != floating.end()) {
            cycle.insert(cycle.end(), inFloating, floating.end());
            cycle.insert(cycle.end(), main.begin(), main.end());
            cycle.insert(cycle.end(), floating.begin(), inFloating);
        } else {
            cycle = main;
            cycle.insert(cycle.end(), floating.begin(), floating.end());
        }
    }
    // Topics ahead of the current one were passed in earlier steps and are cut off: in M2 M3 M1 F1
    // F2 with M1 current, M1 F1 F2 remain. A current topic that is not in the list leaves the
    // whole round to be walked.
    const auto at = std::find(cycle.begin(), cycle.end(), current);
    if (at == cycle.end())
        return cycle;
    return std::vector<CktTopic*>(at, cycle.end());
}

void CktSpellingCommand::Search()
{
    CktSpellingCommandState* state = GetState();
    CktTopic* start = nullptr;
    CktTopic* current = nullptr;
    if (!state->IsValid()) {
        CktSelectionCommand selection(m_pDocument);
        // The cast gives null when the primary selection is not a topic, and the first visible
        // topic then serves as the start.
        start = dynamic_cast<CktTopic*>(selection.GetPrimaryTopic());
        if (start == nullptr)
            start = m_pDocument->GetFirstVisibleTopic(nullptr);
        state->Reset();
        state->SetStartTopic(start);
        current = start;
    } else {
        start = state->GetStartTopic();
        current = state->GetCurrentTopic() != nullptr ? state->GetCurrentTopic() : start;
    }
    if (start == nullptr)
        return;
    // Back where the check began: it is over.
    if (state->IsValid() && current == start && state->m_phase == CktSpellingCommandState::kPhaseText && state->m_resume == 0)
        return;
    // The main tree leaves floating labels out: a start among them begins at the first topic.
    if (m_query.scope == CktSpellingQuery::kScopeMainTree && CktAppDataModelUtilities::IsInFloatingTopicTree(start)) {
        start = m_pDocument->GetFirstVisibleTopic(nullptr);
        state->SetStartTopic(start);
        // A current topic already in the main tree keeps its place; only one among the floating
        // topics moves to the new start.
        if (CktAppDataModelUtilities::IsInFloatingTopicTree(current))
            current = start;
    }
    // The first topic goes on from the stored phase and offset. Later ones begin at the front of
    // their text, because CheckTopic puts both back when it finds nothing.
    for (CktTopic* topic : BuildWalk(start, current)) {
        const int32_t found = CheckTopic(topic, state);
        if (found != kResultNone) {
            m_result = found;
            m_pFoundTopic = topic;
            return;
        }
    }
    // Nothing more: the next step starts where the check began and so finds nothing either,
    // until the selection moves.
    state->SetCurrentTopic(start);
    // Text phase and offset 0, with the start as current topic, form the mark of a finished round
    // that the early return above tests.
    state->m_phase = CktSpellingCommandState::kPhaseText;
    state->m_resume = 0;
}

// Goes on inside the topic from the stored phase and offset, first text and then notes, and stops
// at the first word that counts. On a hit the state records where to resume; without one it is
// left ready for the next topic.
int32_t CktSpellingCommand::CheckTopic(CktTopic* topic, CktSpellingCommandState* state)
{
    SktSpellingCheck check;
    if (state->m_phase == CktSpellingCommandState::kPhaseText) {
        if ((m_query.checkMask & CktSpellingQuery::kCheckTopicText) != 0 && CktSpellingCommandDetail::SpellingAllowed(topic, false)) {
            CktInlineEditor* editor = GetEditor(topic);
            const CString text = TextOf(topic, editor);
            // Taken from the same source as the text, so that offsets in one fit the ignored
            // ranges of the other.
            CktTextProperty* property = editor != nullptr ? editor->GetTextProperty() : topic->GetTextProperty();
            CktWrittenAddresses addresses(text);
            int32_t position = state->m_resume;
            while (position < text.GetLength()) {
                const int32_t s = CktSpellChecker::CheckSpelling(text, position, m_language, m_pChecker, check);
                if (s < 0)
                    break;
                const int32_t n = check.word.GetLength();
                // Ignored ranges and written addresses are stepped over whole: a skipped word at 4
                // of length 3 lets the search go on from 7.
                if (CktAppDataModelUtilities::IsInIgnoreSpellingRange(property, static_cast<uint32_t>(s)) || addresses.Contains(s, n)) {
                    position = s + n;
                    continue;
                }
                m_resultKind = check.kind;
                m_misspelledWord = check.word;
                m_correction = check.correction;
                m_foundStart = state->m_foundStart = s;
                m_foundEnd = state->m_foundEnd = s + n;
                // In "See teh cat" the word ends at 7 of 11, so the next step resumes at 7. In
                // "See teh" it ends the text, so the next step goes to the notes at offset 0.
                if (s + n < text.GetLength()) {
                    state->m_resume = s + n;
                } else {
                    state->m_resume = 0;
                    state->m_phase = CktSpellingCommandState::kPhaseNotes;
                }
                state->m_foundKind = CktSpellingCommandState::kFoundInText;
                // IsWordStillInPlace compares the text with this copy once the editor has lost its
                // selection.
                state->m_foundWord = check.word;
                state->SetCurrentTopic(topic);
                state->SetLastFoundTopic(topic);
                return kResultInText;
            }
        }
        // Reached when the text is finished, not asked for or not allowed. The offset must return
        // to 0 because it counted characters of the text and would skip the beginning of the
        // notes.
        state->m_resume = 0;
        state->m_phase = CktSpellingCommandState::kPhaseNotes;
        m_foundStart = m_foundEnd = -1;
    }
    if ((m_query.checkMask & CktSpellingQuery::kCheckNotes) != 0 && CktSpellingCommandDetail::SpellingAllowed(topic, true)) {
        const CktTopicNotesText notes(topic);
        const CString& text = notes.GetPlainText();
        CktWrittenAddresses addresses(text);
        int32_t position = state->m_resume;
        while (position < text.GetLength()) {
            const int32_t s = CktSpellChecker::CheckSpelling(text, position, m_language, m_pChecker, check);
            if (s < 0)
                break;
            const int32_t n = check.word.GetLength();
            // Links and addresses are not words of the notes.
            if (notes.IsInLink(s) || addresses.Contains(s, n)) {
                position = s + n;
                continue;
            }
            m_resultKind = check.kind;
            m_misspelledWord = check.word;
            m_foundStart = state->m_foundStart = s;
            m_foundEnd = state->m_foundEnd = s + n;
            // No special case is needed for a word that ends the notes: the next step finds the
            // offset not below the length, skips the loop and leaves the topic.
            state->m_resume = s + n;
            state->m_phase = CktSpellingCommandState::kPhaseNotes;
            state->m_foundKind = CktSpellingCommandState::kFoundInNotes;
            state->m_previousNotesWord = check.word;
            state->SetCurrentTopic(topic);
            state->SetLastFoundTopic(topic);
            return kResultInNotes;
        }
    }
    state->m_resume = 0;
    state->m_phase = CktSpellingCommandState::kPhaseText;
    m_foundStart = m_foundEnd = -1;
    return kResultNone;
}

void CktSpellingCommand::Show()
{
    CktMakeDataModelObjectVisibleCommand visible(m_pDocument, m_pFoundTopic);
    if (visible.CanExecute())
        CktCommand::Process(&visible);
    // Looked up after the topic was made visible, and for any topic, because an editor open on
    // another topic has to be closed before the selection moves.
    CktInlineEditor* editor = GetEditor(nullptr);
    // When the found topic is already being edited, moving the selection is enough and the editor
    // stays open.
    if (m_result == kResultInText && editor != nullptr && editor->GetTopic() == m_pFoundTopic) {
        editor->SetCaretPosition(m_foundStart);
        editor->SetSelectionAnchor(m_foundEnd);
        return;
    }
    if (editor != nullptr)
        CktSpellingCommandDetail::StopEditing(m_pDocument);
    // IsStateCurrent compares the primary selection with the found topic, so without this the next
    // step would take the position as lost.
    CktSelectionCommand select(m_pDocument);
    select.SelectTopic(m_pFoundTopic);
    CktCommand::Process(&select);
    if (m_result == kResultInText) {
        CktStartEditModeCommand edit(m_pDocument, m_foundStart, m_foundEnd);
        if (edit.CanExecute())
            CktCommand::Process(&edit);
    } else if (m_result == kResultInNotes) {
        ShowNotesWord();
    }
}

void CktSpellingCommand::ShowNotesWord()
{
    CktNotesManager* notes = CktNotesManager::GetInstance();
    // Without a notes manager the word is not marked, but Show has already selected its topic.
    if (notes == nullptr)
        return;
    notes->BeginTopicSwitch();
    notes->SetCurrentTopic(m_pFoundTopic);
    notes->EndTopicSwitch();
    const CktTopicNotesText stored(m_pFoundTopic);
    // The offset was counted in the plain text of the topic's stored notes, so the same text is
    // passed with it; it tells repeated occurrences of the word apart.
    notes->SelectStoredMatch(stored.GetPlainText(), m_misspelledWord, true, m_foundStart);
}

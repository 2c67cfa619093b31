/*
 * Ignoring a word has two effects here: the spell checker is told to ignore it for the document's
 * language, and each whole-word occurrence in the topic texts gets an ignore range. The callback
 * given to the command processor carries the checker's side through undo and redo. A topic being
 * edited is handled through the editor's working copy, which is written back once after the walk.
 */
#include "CktIgnoreAllCommand.h"

#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktIgnoreAllCommandCallback.h"
#include "CktInlineEditor.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktSpellChecker.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktIgnoreAllCommand, CktCommand)

CktIgnoreAllCommand::CktIgnoreAllCommand(CktDocument* document, const CString& word, CktSpellChecker* checker)
    : CktCommand(document), m_word(word), m_pChecker(checker != nullptr ? checker : CktSpellChecker::GetApplicationChecker())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING_IGNORE_ALL"));
}

CktIgnoreAllCommand::~CktIgnoreAllCommand() = default;

// A start counts when the characters next to it on both sides are not alphanumeric. For "cat" in
// "cat concat cat's" the result is 0 and 11: the one at 7 follows an "n", while the apostrophe
// ends a word. The tests for the text's two ends come first, so no character outside it is read.
// An empty word gives no starts.
std::vector<int32_t> CktIgnoreAllCommand::FindWholeWords(const CString& text, const CString& word)
{
    std::vector<int32_t> starts;
    const int32_t length = word.GetLength();
    if (length == 0)
        return starts;
    for (int32_t at = text.Find(word); at >= 0; at = text.Find(word, at + 1)) {
        const int32_t end = at + length;
        if ((at == 0 || !IsCharAlphaNumeric(text[at - 1])) && (end == text.GetLength() || !IsCharAlphaNumeric(text[end])))
            starts.push_back(at);
    }
    return starts;
}

void CktIgnoreAllCommand::Execute()
{
    if (m_pDocument == nullptr || m_pDocument->GetMap() == nullptr || m_word.IsEmpty())
        return;
    const uint16_t language = CktSpellChecker::GetDocumentLanguage(m_pDocument);
    if (!m_pChecker->IsIgnoredWord(m_word, language))
        m_pChecker->IgnoreWord(m_word, language);
    if (CktCommandProcessor* processor = m_pDocument->GetCommandProcessor())
        processor->AddCallback(new CktIgnoreAllCommandCallback(m_word, language, m_pChecker));
    auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetActiveView());
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    // An editor that can't supply a working copy is treated as none, so the loop needs only the
    // null test.
    if (editor != nullptr && (!editor->IsActive() || editor->GetTextProperty() == nullptr))
        editor = nullptr;
    CktTopicIteratorOptions options(static_cast<uint32_t>(CktTopicIteratorOptions::AllFloatingTopics), nullptr);
    CktTopicIterator iterator(m_pDocument->GetMap(), &options);
    bool markedInEditor = false;
    iterator.MoveFirst();
    for (; iterator.GetCurrentTopic() != nullptr; iterator.MoveNext()) {
        CktTopic* topic = iterator.GetCurrentTopic();
        const bool editing = editor != nullptr && editor->GetTopic() == topic;
        // Range and positions must come from the same text, so both property and plain text switch
        // to the working copy while the topic is edited.
        CktTextProperty* text = editing ? editor->GetTextProperty() : topic->GetTextProperty();
        const CString plain = editing ? editor->GetPlainText() : text->GetPlainText();
        CktTopicCache* cache = m_pDocument->GetTopicCache(topic);
        for (const int32_t start : FindWholeWords(plain, m_word)) {
            if (cache != nullptr) {
                cache->SetKeepSpellingStateOnce(true);
                if (!editing)
                    cache->RemoveSpellingResultsAt(start);
            }
            // The end is the index of the last character, not one past it: a 3-letter word at 4 is
            // marked 4 to 6.
            text->SetIgnoreSpelling(static_cast<uint32_t>(start), static_cast<uint32_t>(start + m_word.GetLength() - 1));
            markedInEditor = markedInEditor || editing;
        }
        if (iterator.IsLast())
            break;
    }
    // The ranges marked in the working copy reach the topic with the text as typed.
    if (markedInEditor) {
        editor->MarkModified();
        editor->SynchronizeText(true, true);
    }
}

/*
 * Teaches a word to the spell checker, then makes the open maps ignore it. Execute learns the word
 * once and hands each document to IgnoreIn, which marks the topics containing it for a new
 * spelling check and runs a CktIgnoreAllCommand there. SetCurrentDocument has to come before
 * Execute, because the current document's ignore step is processed in a different way from the
 * others.
 */
#include "CktAddToDictionaryCommand.h"

#include "CktApplication.h"
#include "CktDocument.h"
#include "CktIgnoreAllCommand.h"
#include "CktInlineEditor.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktSpellChecker.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_RUNTIME_CLASS(CktAddToDictionaryCommand, CktCommand)

CktAddToDictionaryCommand::CktAddToDictionaryCommand(const CString& word, const CString& dictionary, uint16_t language,
                                                     CktSpellChecker* checker)
    : CktCommand(nullptr), m_word(word), m_dictionary(dictionary), m_language(language),
      m_pChecker(checker != nullptr ? checker : CktSpellChecker::GetApplicationChecker())
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_SPELLING_ADD_TO_DICTIONARY"));
}

CktAddToDictionaryCommand::~CktAddToDictionaryCommand() = default;

void CktAddToDictionaryCommand::Execute()
{
    if (m_word.IsEmpty())
        return;
    // Learning comes first, so that the checks started by IgnoreIn already run against the
    // extended dictionary.
    m_pChecker->LearnWord(m_word, m_dictionary, m_language);
    bool currentDone = false;
    if (CktApplication* application = CktApplication::Instance()) {
        for (uint32_t index = 0; index < application->GetDocumentCount(); ++index) {
            CktDocument* document = application->GetDocument(index);
            if (document == nullptr)
                continue;
            currentDone = currentDone || document == m_pCurrentDocument;
            IgnoreIn(document);
        }
    }
    // Covers a current document that the application does not list, or a missing application
    // object; currentDone prevents a second pass over the same map.
    if (!currentDone && m_pCurrentDocument != nullptr)
        IgnoreIn(m_pCurrentDocument);
}

void CktAddToDictionaryCommand::IgnoreIn(CktDocument* document)
{
    if (document->GetMap() == nullptr)
        return;
    auto* controller = dynamic_cast<CktMapViewController*>(document->GetActiveView());
    CktInlineEditor* editor = controller != nullptr ? controller->GetInlineEditor() : nullptr;
    CktTopicIteratorOptions options(static_cast<uint32_t>(CktTopicIteratorOptions::AllFloatingTopics), nullptr);
    CktTopicIterator iterator(document->GetMap(), &options);
    iterator.MoveFirst();
    for (; iterator.GetCurrentTopic() != nullptr; iterator.MoveNext()) {
        CktTopic* topic = iterator.GetCurrentTopic();
        const bool editing = editor != nullptr && editor->IsActive() && editor->GetTopic() == topic;
        // During editing the editor's text is searched, as the topic's stored text may lag behind
        // it.
        const CString text = editing ? editor->GetPlainText() : topic->GetTextProperty()->GetPlainText();
        // A plain substring test: "art" is also found in "party", which costs no more than one
        // extra check.
        if (text.Find(m_word) >= 0) {
            if (CktTopicCache* cache = document->GetTopicCache(topic))
                cache->SetSpellingState(kSpellingNotChecked);
            if (editing)
                editor->CheckSpellingRange(0, editor->GetLength());
        }
        if (iterator.IsLast())
            break;
    }
    CktIgnoreAllCommand ignore(document, m_word, m_pChecker);
    if (document == m_pCurrentDocument)
        CktCommand::Process(&ignore);
    else
        CktCommand::ProcessInDocument(&ignore);
}

/*
 * Drives a private replace command through the whole map: matches in one topic's text are
 * gathered, and a match that doesn't fit the gathered set first causes that set to be replaced.
 */
#include "CktReplaceAllCommand.h"

#include "CktReplaceCommand.h"
#include "CktStopEditModeCommand.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktReplaceAllCommand, CktCommand)

CktReplaceAllCommand::CktReplaceAllCommand(CktDocument* document) : CktCommand(document)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_REPLACE_ALL"));
}

CktReplaceAllCommand::~CktReplaceAllCommand() = default;

bool CktReplaceAllCommand::CanExecute()
{
    return m_pDocument != nullptr && !m_query.GetFindText().IsEmpty();
}

void CktReplaceAllCommand::Execute()
{
    m_replaced = 0;
    if (!CanExecute())
        return;
    // Edit mode ends first, so that the replacements work on the topics' own texts.
    CktStopEditModeCommand stop(m_pDocument, nullptr);
    if (stop.CanExecute())
        CktCommand::Process(&stop);
    CktReplaceCommand inner(m_pDocument);
    CktFindAndReplaceQuery query(m_query);
    query.SetForward(true);
    inner.SetQuery(query);
    inner.ResetFindState();
    // Each topic's text changes once, with all its matches, when the walk leaves it.
    while (inner.FindNextMatch() != nullptr) {
        if (inner.GatherTextMatch())
            continue;
        // Has to be read before the replacement, which empties the gathered list the answer
        // depends on.
        const bool back = inner.IsBackInGatheredText();
        m_replaced += inner.ReplaceGatheredMatches();
        // After a return to the gathered text, the match's positions belong to the old text, so it
        // is dropped and that text searched again. Otherwise the match starts a new set, or is
        // replaced at once if it isn't topic text.
        if (back)
            inner.SearchMatchTextAgain();
        else if (!inner.GatherTextMatch())
            m_replaced += inner.ReplaceCurrentMatch();
    }
    // The walk can end with the last topic's matches still gathered.
    m_replaced += inner.ReplaceGatheredMatches();
    inner.FinishReplacing();
    // The next find starts afresh from the selection.
    inner.ResetFindState();
}

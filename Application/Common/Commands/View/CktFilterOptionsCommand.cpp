/*
 * Copies two filter flags from a view's cache into the command and writes them back on execution.
 * Both constructors pick the view and then share one loading step, so a caller that changes only
 * one flag leaves the other as the view had it.
 */
#include "CktFilterOptionsCommand.h"

#include "CktDocument.h"
#include "CktView.h"
#include "CktViewCache.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktFilterOptionsCommand, CktCommand)

CktFilterOptionsCommand::CktFilterOptionsCommand(CktDocument* document)
    : CktCommand(document), CktObjectModelCommand(this), m_pView(document != nullptr ? document->GetActiveView() : nullptr)
{
    Initialize();
}

// A negative index gives no view here, not the active one, and CanExecute then returns false.
CktFilterOptionsCommand::CktFilterOptionsCommand(CktDocument* document, long viewIndex)
    : CktCommand(document),
      CktObjectModelCommand(this),
      m_pView(document != nullptr && viewIndex >= 0 ? document->GetView(static_cast<uint32_t>(viewIndex)) : nullptr)
{
    Initialize();
}

CktFilterOptionsCommand::~CktFilterOptionsCommand() = default;

void CktFilterOptionsCommand::Initialize()
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_FILTER"));
    if (CktViewCache* cache = m_pView != nullptr ? m_pView->GetViewCache() : nullptr) {
        m_showSelected = cache->GetFirstFilterOption();
        m_includeSubTopics = cache->GetSecondFilterOption();
    }
}

bool CktFilterOptionsCommand::CanExecute()
{
    return m_pView != nullptr && m_pDocument != nullptr && (m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument());
}

void CktFilterOptionsCommand::Execute()
{
    CktViewCache* cache = m_pView != nullptr ? m_pView->GetViewCache() : nullptr;
    if (cache == nullptr)
        return;
    // Each flag is written only when it differs, but the cache is told of a modification in either
    // case.
    if (cache->GetFirstFilterOption() != m_showSelected)
        cache->SetFirstFilterOption(m_showSelected);
    if (cache->GetSecondFilterOption() != m_includeSubTopics)
        cache->SetSecondFilterOption(m_includeSubTopics);
    cache->NotifyModified();
}

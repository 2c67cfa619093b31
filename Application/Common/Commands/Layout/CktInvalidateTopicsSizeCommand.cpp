#include "CktInvalidateTopicsSizeCommand.h"

#include "CktDocument.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktMapViewLayoutManager.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicMapViewCache.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktInvalidateTopicsSizeCommand, CktCommand)

CktInvalidateTopicsSizeCommand::CktInvalidateTopicsSizeCommand(CktDocument* document)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(-1);
}

CktInvalidateTopicsSizeCommand::CktInvalidateTopicsSizeCommand(CktDocument* document, int32_t viewIndex)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(viewIndex);
}

CktInvalidateTopicsSizeCommand::CktInvalidateTopicsSizeCommand(CktDocument* document, CktTopic* scope, int32_t viewIndex)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Attach(viewIndex);
    if (scope != nullptr)
        m_pScope = scope;
}

CktInvalidateTopicsSizeCommand::~CktInvalidateTopicsSizeCommand() = default;

void CktInvalidateTopicsSizeCommand::Attach(int32_t viewIndex)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_CENTERMAP"));
    if (m_pDocument == nullptr)
        return;
    m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
    m_pScope = m_pDocument->GetCentralTopic();
}

bool CktInvalidateTopicsSizeCommand::CanExecute()
{
    return dynamic_cast<CktMapViewController*>(m_pView) != nullptr;
}

void CktInvalidateTopicsSizeCommand::Execute()
{
    auto* controller = dynamic_cast<CktMapViewController*>(m_pView);
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (controller == nullptr || map == nullptr)
        return;
    const bool whole = m_pScope == nullptr || m_pScope == m_pDocument->GetCentralTopic();
    CktMapViewLayoutManager* layout = controller->GetLayoutManager();
    // Many changes in one command (growth set on each of thousands of pasted topics) each ask
    // for every topic: one walk marks them all until a topic is measured again.
    if (whole && layout != nullptr && layout->AreAllSizesMarked(m_textToo)) {
        layout->InvalidateLayoutOf(nullptr, true);
        controller->SetLayoutNeeded();
        return;
    }
    // A scope's descendants, its summary topics' too, are all met by a walk from the scope: a
    // topic moved among thousands (each of a drop's topics) walks only its own subtree.
    const CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    CktTopicIterator topics = whole ? CktTopicIterator(map, &options) : CktTopicIterator(m_pScope, &options);
    for (CktTopic* topic = topics.GetCurrentTopic(); topic != nullptr; topic = topics.GetCurrentTopic()) {
        if (whole || topic->IsDescendantOf(m_pScope, false)) {
            CktTopicMapViewCache* record = controller->GetTopicViewCache(topic);
            record->SetSizeDirty(true);
            if (m_textToo)
                record->m_textSizeDirty = 1;
        }
        if (!topics.MoveNext())
            break;
    }
    // The next layout measures the marked topics again instead of keeping their last layout.
    if (layout != nullptr) {
        layout->InvalidateLayoutOf(whole ? nullptr : m_pScope, true);
        if (whole)
            layout->SetAllSizesMarked(m_textToo);
    }
    controller->SetLayoutNeeded();
}

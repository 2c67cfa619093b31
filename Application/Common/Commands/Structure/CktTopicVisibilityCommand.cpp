/*
 * Flips the hidden state of a topic in one view, and can carry the new state down to everything
 * below it. Initialize finds the view and topic and records the current state, so the direction is
 * fixed at construction and not when Execute runs. SetHidden does the writing, after which a
 * nested command tidies the selection of the same view. If the view or topic is missing, Execute
 * does nothing.
 */
#include "CktTopicVisibilityCommand.h"

#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktDocument.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "CktVisibilityProperty.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktTopicVisibilityCommand, CktCommand)

CktTopicVisibilityCommand::CktTopicVisibilityCommand(CktDocument* document, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Initialize(-1, topic);
}

CktTopicVisibilityCommand::CktTopicVisibilityCommand(CktDocument* document, int32_t viewIndex, CktTopic* topic)
    : CktCommand(document), CktObjectModelCommand(this)
{
    Initialize(viewIndex, topic);
}

CktTopicVisibilityCommand::~CktTopicVisibilityCommand() = default;

void CktTopicVisibilityCommand::Initialize(int32_t viewIndex, CktTopic* topic)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_APPLYFILTER"));
    if (m_pDocument == nullptr)
        return;
    // A negative index means the active view, so the cast to unsigned is reached only with zero or
    // more.
    m_pView = viewIndex < 0 ? m_pDocument->GetActiveView() : m_pDocument->GetView(static_cast<uint32_t>(viewIndex));
    m_pTopic = topic;
    if (m_pTopic == nullptr && m_pDocument->GetActiveViewSelectionProperty() != nullptr)
        m_pTopic = static_cast<CktTopic*>(
            m_pDocument->GetActiveViewSelectionProperty()->GetPrimaryDataModelObjectOfType(CktTopic::GetThisSchemaTypeMap()));
    if (m_pTopic == nullptr || m_pView == nullptr)
        return;
    // Execute goes by m_shown alone; the other two are only recorded.
    m_shown = !m_pView->IsTopicHiddenInView(m_pTopic);
    m_shownIgnoringCollapse = m_pView->IsObjectVisible(m_pTopic, true);
    m_shownInView = m_pView->IsObjectVisible(m_pTopic, false);
}

void CktTopicVisibilityCommand::SetHidden(CktTopic* topic, bool hidden, bool subtree)
{
    const uint32_t viewIndex = m_pView->GetViewIndex();
    // Only a differing state is written, but the walk below goes on regardless, since a topic that
    // is already hidden may have children that are not.
    if (m_pView->IsTopicHiddenInView(topic) != hidden)
        topic->GetTopicViewGroupProperty(viewIndex, true)->GetVisibilityProperty()->m_hidden.SetValue(hidden);
    if (!subtree)
        return;
    for (CktTopicCollection* list : {topic->GetSubTopics(), topic->GetFloatingTopics()}) {
        for (POSITION pos = list != nullptr ? list->GetHeadPosition() : nullptr; pos != nullptr;)
            SetHidden(list->GetNext(pos), hidden, true);
    }
    // The summary topic is reached through the boundary and takes its own subtree along.
    CktBoundary* boundary = topic->GetBoundaryProperty()->GetBoundary();
    if (boundary != nullptr && boundary->GetSummaryTopic() != nullptr)
        SetHidden(boundary->GetSummaryTopic(), hidden, true);
}

void CktTopicVisibilityCommand::Execute()
{
    if (!CanExecute())
        return;
    // The whole subtree gets one value, the opposite of the starting topic's: a shown topic with a
    // hidden child ends with both hidden.
    SetHidden(m_pTopic, !m_shown, m_wholeSubtree);
    CktUnselectHiddenObjectsCommand unselect(m_pDocument, m_pView->GetViewIndex());
    CktCommand::ProcessInDocument(&unselect);
}

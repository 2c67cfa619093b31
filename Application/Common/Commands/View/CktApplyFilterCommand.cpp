#include "CktApplyFilterCommand.h"

#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktFilterOptionsCommand.h"
#include "CktMap.h"
#include "CktSelectionCommand.h"
#include "CktTopic.h"
#include "CktTopicIterator.h"
#include "CktTopicIteratorOptions.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "CktViewCache.h"
#include "CktVisibilityProperty.h"

#include <CoreFoundation/CFString.h>

#include <memory>
#include <vector>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktApplyFilterCommand, CktCommand)

// The view cache counts the hidden topics again whenever the document changed since its last
// count, so counting now and taking the kept count give the same answer.
CktApplyFilterCommand::CktApplyFilterCommand(CktDocument* document, bool /*countNow*/)
    : CktCommand(document), CktObjectModelCommand(this), m_pView(document != nullptr ? document->GetActiveView() : nullptr)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_APPLYFILTER"));
    if (m_pView == nullptr)
        return;
    if (CktViewCache* cache = m_pView->GetViewCache()) {
        m_hiddenCount = cache->GetHiddenTopicCount();
        m_hasHidden = m_hiddenCount > 0;
    }
    CktFilterOptionsCommand options(document, static_cast<long>(m_pView->GetViewIndex()));
    m_hideSelected = !options.IsShowSelected();
    m_excludeSubTopics = !options.IsIncludeSubTopics();
}

CktApplyFilterCommand::~CktApplyFilterCommand() = default;

bool CktApplyFilterCommand::IsMapLike() const
{
    return m_pDocument != nullptr && (m_pDocument->IsMapDocument() || m_pDocument->IsMapTemplateDocument());
}

bool CktApplyFilterCommand::CanExecute()
{
    if (m_pView == nullptr || !IsMapLike())
        return false;
    CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(m_pView->GetViewIndex()));
    switch (m_mode) {
    case kModeShowAllFirst:
        return m_pView->GetViewCache()->HasHiddenTopics() || selection.HasNonRootTopic();
    case kModeWhileNothingHidden:
        return !m_pView->GetViewCache()->HasHiddenTopics() && selection.HasNonRootTopic();
    case kModeShowAll:
        return m_hasHidden;
    case kModeApply:
        return selection.HasNonRootTopic();
    default:
        return false;
    }
}

void CktApplyFilterCommand::SetHidden(CktTopic* topic, bool hidden)
{
    if (m_pView->IsTopicHiddenInView(topic) != hidden)
        topic->GetTopicViewGroupProperty(m_pView->GetViewIndex(), true)->GetVisibilityProperty()->m_hidden.SetValue(hidden);
}

void CktApplyFilterCommand::Execute()
{
    CktMap* map = m_pDocument != nullptr ? m_pDocument->GetMap() : nullptr;
    if (m_pView == nullptr || map == nullptr)
        return;
    const uint32_t viewIndex = m_pView->GetViewIndex();
    // The selected objects, without the first central topic.
    std::vector<CktDataModelObject*> selected;
    {
        CktSelectionCommand selection(m_pDocument, static_cast<int32_t>(viewIndex));
        bool centralDropped = false;
        for (uint32_t index = 0; index < selection.GetSelectionCount(); ++index) {
            CktDataModelObject* object = selection.GetSelectedObjectAt(index);
            if (!centralDropped && object != nullptr && object->IsKindOf(&CktTopic::classCktTopic)
                && (static_cast<CktTopic*>(object)->GetTopicKind() & TopicKindRoot) != 0) {
                centralDropped = true;
                continue;
            }
            selected.push_back(object);
        }
    }
    const auto isSelected = [&](CktDataModelObject* object) {
        for (CktDataModelObject* candidate : selected) {
            if (candidate == object)
                return true;
        }
        return false;
    };
    CktTopicIteratorOptions options(CktTopicIteratorOptions::AllFloatingTopics);
    const auto forEachTopic = [&](const auto& action) {
        CktTopicIterator iterator(map, &options);
        iterator.MoveFirst();
        for (CktTopic* topic = iterator.GetCurrentTopic(); topic != nullptr; iterator.MoveNext(), topic = iterator.GetCurrentTopic())
            action(topic);
    };
    if (m_mode == kModeShowAll || (m_mode == kModeShowAllFirst && !selected.empty() && !m_hideSelected))
        forEachTopic([&](CktTopic* topic) { SetHidden(topic, false); });
    if (m_mode == kModeShowAllFirst || m_mode == kModeWhileNothingHidden || m_mode == kModeApply) {
        forEachTopic([&](CktTopic* topic) {
            if ((topic->GetTopicKind() & TopicKindRoot) != 0 || m_pView->IsTopicHiddenInView(topic))
                return;
            if (isSelected(topic)) {
                if (m_hideSelected)
                    SetHidden(topic, true);
                return;
            }
            if (m_hideSelected || selected.empty())
                return;
            // Ancestors of selected topics stay, not the topics of selected boundaries.
            for (CktDataModelObject* object : selected) {
                if (object->IsKindOf(&CktTopic::classCktTopic) && object->IsDescendantOf(topic, false))
                    return;
                if (!m_excludeSubTopics && topic->IsDescendantOf(object, false))
                    return;
            }
            SetHidden(topic, true);
        });
    }
    CktUnselectHiddenObjectsCommand unselect(m_pDocument, viewIndex);
    CktCommand::Process(&unselect);
    if (CktViewCache* cache = m_pView->GetViewCache()) {
        m_hiddenCount = cache->GetHiddenTopicCount();
        m_hasHidden = m_hiddenCount > 0;
    }
}

/*
 * Works out one collapsed state for the topics in a range and writes a new one back, all for a
 * single view index. Every read of the state goes through Merge, which scans the range once and
 * caches what it found. SetCollapsed stores a new value and marks it as set, and Execute writes
 * flags only when that mark is there. Execute then has the selection drop hidden objects and
 * fetches the business data cache of each topic in the range.
 */
#include "CktCollapseCommand.h"

#include "CktCollapsedProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktStoredValue.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

#include <memory>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktCollapseCommand, CktRangeCommand)

CktCollapseCommand::CktCollapseCommand(CktDocument* document, int32_t viewIndex)
    : CktRangeCommand(document, viewIndex), CktObjectModelCommand(this)
{
    Initialize(viewIndex);
}

CktCollapseCommand::CktCollapseCommand(CktDocument* document, CktDataModelObject* object)
    : CktRangeCommand(document, object), CktObjectModelCommand(this)
{
    Initialize(-1);
}

CktCollapseCommand::CktCollapseCommand(CktDocument* document, CktDataModelObject* object, int32_t viewIndex)
    : CktRangeCommand(document, object), CktObjectModelCommand(this)
{
    Initialize(viewIndex);
}

CktCollapseCommand::~CktCollapseCommand() = default;

void CktCollapseCommand::Initialize(int32_t viewIndex)
{
    // A negative index means the active view. Without a document or an active view the index stays
    // 0.
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLLAPSE"));
    if (viewIndex >= 0)
        m_collapseViewIndex = static_cast<uint32_t>(viewIndex);
    else if (m_pDocument != nullptr && m_pDocument->GetActiveView() != nullptr)
        m_collapseViewIndex = m_pDocument->GetActiveView()->GetViewIndex();
}

void CktCollapseCommand::Merge()
{
    // The merged mark is not set while there is no range, so a later call tries again.
    if (m_merged || m_pRange == nullptr)
        return;
    m_merged = true;
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        // A topic with no group for this view counts as expanded, and the false argument differs
        // from the true that SetTopicCollapsed passes when it has to write.
        CktTopicViewGroupProperty* group = static_cast<CktTopic*>(object)->GetTopicViewGroupProperty(m_collapseViewIndex, false);
        const bool collapsed = group != nullptr && CktStoredValue(group->GetCollapsedProperty()->m_collapsed);
        // Mixed ranges end with the state of the last topic: collapsed, expanded, expanded gives
        // expanded.
        if (!m_hasValue || collapsed != m_collapsed)
            m_collapsed = collapsed;
        m_hasValue = true;
    }
}

bool CktCollapseCommand::IsCollapsed()
{
    Merge();
    return m_collapsed;
}

void CktCollapseCommand::SetCollapsed(bool collapsed)
{
    // Merging first matters: otherwise the first later read would scan the topics and overwrite
    // the value stored here.
    Merge();
    m_collapsed = collapsed;
    m_set = true;
}

bool CktCollapseCommand::HasCollapsedValue()
{
    Merge();
    return m_hasValue;
}

bool CktCollapseCommand::CanExecute()
{
    // One topic in the range is enough; SetCollapsed need not have been called.
    return HasCollapsedValue();
}

bool CktCollapseCommand::IsExecutable()
{
    // Only the primary object is compared, so a range that has the central topic elsewhere still
    // passes.
    return m_pRange != nullptr && m_pDocument != nullptr
           && m_pRange->GetPrimaryDataModelObject() != static_cast<CktDataModelObject*>(m_pDocument->GetCentralTopic());
}

bool CktCollapseCommand::SetTopicCollapsed(CktTopic* topic, uint32_t viewIndex, bool collapsed)
{
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(viewIndex, false);
    const bool present = group != nullptr && CktStoredValue(group->GetCollapsedProperty()->m_collapsed);
    // Expanding a topic that has no group stops here, so no group is requested just to hold the
    // default state.
    if (present == collapsed)
        return false;
    topic->GetTopicViewGroupProperty(viewIndex, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
    return true;
}

void CktCollapseCommand::Execute()
{
    if (m_pRange == nullptr)
        return;
    // Collected once, before the selection is changed below, so the last loop visits the same
    // objects as the first.
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    if (m_set) {
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            SetTopicCollapsed(static_cast<CktTopic*>(object), m_collapseViewIndex, m_collapsed);
        }
    }
    // Runs even when no flag was set or changed.
    if (m_unselectHidden) {
        CktUnselectHiddenObjectsCommand unselect(m_pDocument, m_collapseViewIndex);
        CktCommand::ProcessInDocument(&unselect);
    }
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && m_pDocument != nullptr) {
            if (CktTopicCache* cache = m_pDocument->GetTopicCache(static_cast<CktTopic*>(object)))
                cache->GetBusinessDataCache();
        }
    }
}

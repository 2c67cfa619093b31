/*
 * Switches a per-view flag on topics that hold business data, so that the data shows or hides in
 * the map views. The constructor reads the active view's state into m_show, and SetShown replaces
 * it with the wanted state before the command runs. ExecuteOnObject writes the flags that differ
 * and notes this in m_changed, from which Execute decides whether to publish its single event.
 */
#include "CktBusinessDataVisibilityCommand.h"

#include "CktBusinessDataGroupProperty.h"
#include "CktCollapsedProperty.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktMap.h"
#include "CktMapViewController.h"
#include "CktTopic.h"
#include "CktTopicViewGroupProperty.h"
#include "CktView.h"

#include <CoreFoundation/CFString.h>

IMPLEMENT_UNREGISTERED_RUNTIME_CLASS(CktBusinessDataVisibilityCommand, CktObjectCollectionCommand)

CktBusinessDataVisibilityCommand::CktBusinessDataVisibilityCommand(CktDocument* document, CktTopic* topic)
    : CktObjectCollectionCommand(document, topic, false, false, false), CktObjectModelCommand(this)
{
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_BUSINESS_DATA_VISIBILITY"));
    CktView* active = document != nullptr ? document->GetActiveView() : nullptr;
    if (topic == nullptr || active == nullptr)
        return;
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(active->GetViewIndex(), false);
    CktCollapsedProperty* hidden = group != nullptr ? group->GetDataContainerVisibilityProperty() : nullptr;
    // The property stores the opposite of shown. A missing group, a missing property or a null
    // value counts as shown; only a stored true means hidden.
    m_show = hidden == nullptr || hidden->m_collapsed.IsNull() || !hidden->m_collapsed.GetValue();
}

CktBusinessDataVisibilityCommand::~CktBusinessDataVisibilityCommand() = default;

void CktBusinessDataVisibilityCommand::Execute()
{
    // Cleared on each run, so that running the same command again does not publish because of an
    // earlier change.
    m_changed = false;
    CktObjectCollectionCommand::Execute();
    if (m_pDocument == nullptr)
        return;
    // Whatever a map view was doing with the data ends before it goes.
    if (!m_show) {
        for (uint32_t index = 0; index < m_pDocument->GetViewsArraySize(); ++index)
            if (auto* controller = dynamic_cast<CktMapViewController*>(m_pDocument->GetView(index)))
                controller->OnEscape();
    }
    // Once for the map, when some view changed.
    if (!m_changed || m_pDocument->GetEventPublisher() == nullptr)
        return;
    CktEvent event(kEventBusinessDataModified, m_pDocument->GetMap());
    m_pDocument->GetEventPublisher()->Publish(&event);
}

bool CktBusinessDataVisibilityCommand::CanExecuteOnObject(CktDataModelObject* object, bool&)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    CktBusinessDataGroupProperty* data = topic != nullptr ? topic->FindBusinessDataGroupProperty() : nullptr;
    return data != nullptr && !data->IsEmpty();
}

void CktBusinessDataVisibilityCommand::ExecuteOnObject(CktDataModelObject* object)
{
    auto* topic = dynamic_cast<CktTopic*>(object);
    if (topic == nullptr || m_pDocument == nullptr)
        return;
    for (uint32_t index = 0; index < m_pDocument->GetViewsArraySize(); ++index) {
        CktView* view = m_pDocument->GetView(index);
        if (dynamic_cast<CktMapViewController*>(view) == nullptr)
            continue;
        CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(view->GetViewIndex(), false);
        CktCollapsedProperty* hidden = group != nullptr ? group->GetDataContainerVisibilityProperty() : nullptr;
        const bool isHidden = hidden != nullptr && !hidden->m_collapsed.IsNull() && hidden->m_collapsed.GetValue();
        // The two flags are opposites, so unequal values mean the view is already as wanted. If
        // both are true, the data is hidden but should show, and false is stored; if both are
        // false, it is shown but should hide, and true is stored.
        if (isHidden != m_show)
            continue;
        // Fetched again with true because the lookup above may have given null: a view without a
        // group counts as shown, and hiding needs somewhere to keep the flag.
        topic->GetTopicViewGroupProperty(view->GetViewIndex(), true)->GetDataContainerVisibilityProperty()->m_collapsed.SetValue(!m_show);
        m_changed = true;
    }
}

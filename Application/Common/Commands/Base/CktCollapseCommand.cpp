/*
 * Sets or clears the collapsed flag of a range's topics in one view. Each constructor ends in
 * Initialize, which fixes the property name and the index path that later lookups share.
 * SetCollapsed only stages a value; Execute compares it with each topic's own flag, writes it
 * through the range's combined property to the topics that differ, then tidies the selection and
 * touches the topic caches. SetTopicCollapsed is a separate static route that writes one topic
 * directly, without a range or a staged value.
 */
#include "CktCollapseCommand.h"

#include "CAtlList.h"
#include "CktCollapsedProperty.h"
#include "CktDataModelHost.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelRange.h"
#include "CktDocument.h"
#include "CktStoredValue.h"
#include "CktTopic.h"
#include "CktTopicCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktUnselectHiddenObjectsCommand.h"
#include "CktView.h"
#include "TlDataModelVocabulary.h"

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
    // The -1 makes Initialize look up the active view.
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
    m_name.LoadString(CFSTR("IDS_COMMAND_NAME_COLLAPSE"));
    m_propertyName = CktXmlName(CString(ThoughtLoomApplicationNamespaceUri), CString(CollapsedElementName));
    // A negative index falls back to the active view, and to view 0 when there is no document or
    // no active view.
    uint32_t view = 0;
    if (viewIndex >= 0)
        view = static_cast<uint32_t>(viewIndex);
    else if (m_pDocument != nullptr && m_pDocument->GetActiveView() != nullptr)
        view = m_pDocument->GetActiveView()->GetViewIndex();
    // The order of the two Adds matters, since GetCollapseViewIndex reads element 1. View index 3
    // gives the path (0, 3).
    m_indexPath.Add(0);
    m_indexPath.Add(view);
}

CktCollapsedProperty* CktCollapseCommand::FindRangeProperty()
{
    if (m_pRange == nullptr)
        return nullptr;
    // Asking the range for a flag no topic holds would make one in the document.
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    // Stops at the first topic that really has a flag in the view; only then is the range asked
    // for its combined property.
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
            continue;
        CktTopicViewGroupProperty* group = static_cast<CktTopic*>(object)->GetTopicViewGroupProperty(GetCollapseViewIndex(), false);
        if (group != nullptr && group->FindCollapsedProperty() != nullptr)
            return static_cast<CktCollapsedProperty*>(
                m_pRange->GetRangeDataModelValueProperty(m_propertyName, m_indexPath, CktCollapsedProperty::GetThisSchemaTypeMap()));
    }
    return nullptr;
}

bool CktCollapseCommand::IsCollapsed()
{
    // A staged value hides the range's own state, before Execute and after it, because m_set is
    // not cleared there.
    if (m_set)
        return m_collapsed;
    CktCollapsedProperty* combined = FindRangeProperty();
    return combined != nullptr && CktStoredValue(combined->m_collapsed);
}

void CktCollapseCommand::SetCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    // Tells a staged false (expand) from no value at all; without it Execute leaves the flags
    // alone.
    m_set = true;
}

bool CktCollapseCommand::HasCollapsedValue()
{
    if (m_pRange == nullptr)
        return false;
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic))
            return true;
    }
    return false;
}

bool CktCollapseCommand::IsCollapseViewInDocument() const
{
    return m_pDocument != nullptr && m_pDocument->IsValidView(GetCollapseViewIndex());
}

bool CktCollapseCommand::CanExecute()
{
    return IsCollapseViewInDocument() && HasCollapsedValue();
}

bool CktCollapseCommand::IsExecutable()
{
    // Unlike CanExecute this does not look for a topic, but it refuses a range whose primary
    // object is the central topic. The view check must come before the comparison, as it also
    // proves m_pDocument is not null.
    return m_pRange != nullptr && IsCollapseViewInDocument()
           && m_pRange->GetPrimaryDataModelObject() != static_cast<CktDataModelObject*>(m_pDocument->GetCentralTopic());
}

bool CktCollapseCommand::SetTopicCollapsed(CktTopic* topic, uint32_t viewIndex, bool collapsed)
{
    CktDataModelHost* host = topic->GetHost();
    if (host == nullptr || !host->IsValidView(viewIndex))
        return false;
    CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(viewIndex, false);
    // A topic without a group for the view counts as expanded, so expanding it returns false and
    // creates nothing.
    const bool present = group != nullptr && CktStoredValue(group->GetCollapsedProperty()->m_collapsed);
    if (present == collapsed)
        return false;
    // Fetched again with true because group may still be null here.
    topic->GetTopicViewGroupProperty(viewIndex, true)->GetCollapsedProperty()->m_collapsed.SetValue(collapsed);
    return true;
}

void CktCollapseCommand::Execute()
{
    if (m_pRange == nullptr || !IsCollapseViewInDocument())
        return;
    // Collected once and used again by the last loop, after the selection has been updated.
    std::unique_ptr<CktDataModelObjectCollection> objects(m_pRange->CreateDataModelObjectCollection());
    if (m_set) {
        // Topics already showing the value are left alone, so none gains an empty view group;
        // the others get the view's group, where the range's index path finds the flag.
        CAtlList<CktTopic*> changing;
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
            CktDataModelObject* object = objects->GetNext(pos);
            if (object == nullptr || !object->IsKindOf(&CktTopic::classCktTopic))
                continue;
            auto* topic = static_cast<CktTopic*>(object);
            CktTopicViewGroupProperty* group = topic->GetTopicViewGroupProperty(GetCollapseViewIndex(), false);
            CktCollapsedProperty* flag = group != nullptr ? group->FindCollapsedProperty() : nullptr;
            // A missing flag reads as false. With topics A collapsed, B expanded and C without a
            // flag, collapsing changes B and C, while expanding changes only A.
            if ((flag != nullptr && CktStoredValue(flag->m_collapsed)) == m_collapsed)
                continue;
            topic->GetTopicViewGroupProperty(GetCollapseViewIndex(), true)->GetCollapsedProperty();
            changing.AddTail(topic);
        }
        if (!changing.IsEmpty()) {
            // Reported after the loop above has added groups and flags, and before the combined
            // property is fetched from the range.
            m_pRange->SetRangeChanged();
            auto* combined = static_cast<CktCollapsedProperty*>(
                m_pRange->GetRangeDataModelValueProperty(m_propertyName, m_indexPath, CktCollapsedProperty::GetThisSchemaTypeMap()));
            if (combined != nullptr) {
                combined->m_collapsed.SetValue(m_collapsed);
                // Applied topic by topic rather than to the whole range, so the topics skipped
                // above are not written.
                for (POSITION pos = changing.GetHeadPosition(); pos != nullptr;)
                    m_pRange->ApplyDataModelPropertyForDataModelObject(m_propertyName, m_indexPath,
                                                                       CktCollapsedProperty::GetThisSchemaTypeMap(),
                                                                       changing.GetNext(pos));
            }
            // Reported a second time because the topics' flags have been written since the first
            // call.
            m_pRange->SetRangeChanged();
        }
    }
    // Runs even when no value was staged. It has to follow the writes, since the new flags decide
    // which objects the view still shows.
    if (m_unselectHidden) {
        CktUnselectHiddenObjectsCommand unselect(m_pDocument, GetCollapseViewIndex());
        CktCommand::ProcessInDocument(&unselect);
    }
    for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;) {
        CktDataModelObject* object = objects->GetNext(pos);
        if (object != nullptr && object->IsKindOf(&CktTopic::classCktTopic) && m_pDocument != nullptr) {
            // The result is dropped; the call is made only for its effect on the topic's cache,
            // and topics without a cache are passed over.
            if (CktTopicCache* cache = m_pDocument->GetTopicCache(static_cast<CktTopic*>(object)))
                cache->GetBusinessDataCache();
        }
    }
}

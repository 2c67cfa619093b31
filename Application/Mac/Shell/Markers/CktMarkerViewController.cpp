/*
 * Links the markers panel with its document's events and with the commands that act on its
 * selection. Events arrive in static callbacks that get the controller back from the context
 * pointer and ask m_pPanel to schedule a refresh, rather than rebuilding the tree on the spot.
 * Questions about the selection go from the panel's node to its OktMarkerData, which answers them;
 * actions are passed to the panel with the same selection. m_pPanel may be null, and then queries
 * give null or false and actions do nothing.
 */
#include "CktMarkerViewController.h"

#include "CktColorProperty.h"
#include "CktCustomIconProperty.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventPublisher.h"
#include "CktFillColorProperty.h"
#include "CktIconMarkersSet.h"
#include "CktIconMarkersSetOptionsProperty.h"
#include "CktIconsProperty.h"
#include "CktMarker.h"
#include "CktNameProperty.h"
#include "CktStockIconProperty.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskProperty.h"
#include "CktTextColorProperty.h"
#include "CktTextLabelMarkersSetOptionsProperty.h"
#include "CktTextLabelsProperty.h"
#include "CktTextProperty.h"
#include "CktVisibilityProperty.h"
#include "OktMarkerData.h"
#include "OktMarkerViewController.h"

namespace CktMarkerViewControllerDetail {
// These must equal the event numbers the document's publisher sends; a wrong one would leave the
// panel without that refresh.
enum : uint32_t { kMarkersSetGroupModified = 25, kObjectAdded = 37, kObjectRemoved = 39, kValuePropertyModified = 41 };
}  // namespace CktMarkerViewControllerDetail

CktMarkerViewController::CktMarkerViewController(OktMarkerViewController* panel) : m_pPanel(panel) {}

CktMarkerViewController::~CktMarkerViewController()
{
    // Unsubscribes while the object is still whole. The publisher holds this pointer as callback
    // context, so an event arriving after destruction would otherwise reach a dead controller.
    SetDocument(nullptr);
    m_pPanel = nullptr;
}

void CktMarkerViewController::SetDocument(CktDocument* document)
{
    using namespace CktMarkerViewControllerDetail;
    // The old document must still be alive at this point, because its publisher is called. Whoever
    // closes a document therefore has to call SetDocument with null or the next one first.
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr) {
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &OnValuePropertyModified);
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &OnObjectAdded);
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &OnObjectRemoved);
    }
    // Stored even when the document has no publisher; the panel then simply hears no events.
    m_pDocument = document;
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr) {
        m_pDocument->GetEventPublisher()->Subscribe(this, &OnValuePropertyModified, kValuePropertyModified);
        m_pDocument->GetEventPublisher()->Subscribe(this, &OnObjectAdded, kObjectAdded);
        // A list of the legend sorted in place.
        m_pDocument->GetEventPublisher()->Subscribe(this, &OnObjectAdded, kMarkersSetGroupModified);
        m_pDocument->GetEventPublisher()->Subscribe(this, &OnObjectRemoved, kObjectRemoved);
    }
}

bool CktMarkerViewController::IsMarkerRelatedProperty(CObject* object)
{
    auto* property = dynamic_cast<CktDataModelValueProperty*>(object);
    // A reflector is turned away before the type tests, so even a name or colour property causes
    // no refresh when it is one.
    if (property == nullptr || property->IsReflector())
        return false;
    return dynamic_cast<CktNameProperty*>(object) != nullptr || dynamic_cast<CktCustomIconProperty*>(object) != nullptr
           || dynamic_cast<CktIconMarkersSetOptionsProperty*>(object) != nullptr
           || dynamic_cast<CktTextLabelMarkersSetOptionsProperty*>(object) != nullptr
           || dynamic_cast<CktStockIconProperty*>(object) != nullptr || dynamic_cast<CktTaskPercentageProperty*>(object) != nullptr
           || dynamic_cast<CktTaskPriorityProperty*>(object) != nullptr || dynamic_cast<CktFillColorProperty*>(object) != nullptr
           || dynamic_cast<CktTextColorProperty*>(object) != nullptr || dynamic_cast<CktTaskProperty*>(object) != nullptr
           || dynamic_cast<CktIconsProperty*>(object) != nullptr || dynamic_cast<CktColorProperty*>(object) != nullptr
           || dynamic_cast<CktVisibilityProperty*>(object) != nullptr || dynamic_cast<CktTextProperty*>(object) != nullptr
           || dynamic_cast<CktTextLabelsProperty*>(object) != nullptr;
}

void CktMarkerViewController::OnValuePropertyModified(CktEvent* event, void* context)
{
    auto* self = static_cast<CktMarkerViewController*>(context);
    // With a refresh already pending another request adds nothing, so the up to fifteen casts of
    // IsMarkerRelatedProperty are skipped. This matters when one edit modifies many properties.
    if (self->m_pPanel == nullptr || self->m_pPanel->IsUpdateScheduled())
        return;
    if (IsMarkerRelatedProperty(event->GetObject()))
        self->m_pPanel->ScheduleRefresh();
}

void CktMarkerViewController::OnObjectAdded(CktEvent*, void* context)
{
    // Also called for the group-modified event, so the event's object is not looked at: either
    // kind leads to the same refresh.
    auto* self = static_cast<CktMarkerViewController*>(context);
    if (self->m_pPanel != nullptr)
        self->m_pPanel->ScheduleRefresh();
}

void CktMarkerViewController::OnObjectRemoved(CktEvent* event, void* context)
{
    auto* self = static_cast<CktMarkerViewController*>(context);
    if (self->m_pPanel == nullptr)
        return;
    // The refresh is only scheduled, so the old nodes stay in place for a while after this
    // returns, which is why ForgetObject has to follow at once.
    self->m_pPanel->ScheduleRefresh();
    CObject* object = event->GetObject();
    // No node may refer to a removed legend object until the rebuild.
    if (dynamic_cast<CktMarker*>(object) != nullptr || dynamic_cast<CktIconMarkersSet*>(object) != nullptr)
        self->m_pPanel->ForgetObject(object);
}

OktTreeNode* CktMarkerViewController::GetSelection()
{
    // The raw pointer carries no ownership; use it at once and do not keep it across a refresh of
    // the tree.
    return m_pPanel != nullptr ? m_pPanel->GetSelection().get() : nullptr;
}

CObject* CktMarkerViewController::GetSelectedMarker()
{
    return m_pPanel != nullptr ? m_pPanel->GetSelectedMarker() : nullptr;
}

namespace CktMarkerViewControllerDetail {
// Null when nothing is selected, and also when the selected node carries data of another type or
// none. The item queries below treat these cases alike and answer false.
const OktMarkerData* SelectionData(CktMarkerViewController& controller)
{
    OktTreeNode* item = controller.GetSelection();
    return item != nullptr ? dynamic_cast<const OktMarkerData*>(item->GetNodeData().get()) : nullptr;
}
}  // namespace CktMarkerViewControllerDetail


bool CktMarkerViewController::CanDeleteItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->CanDelete();
}

bool CktMarkerViewController::CanModifyItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->CanModify();
}

bool CktMarkerViewController::CanRenameItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->CanRename();
}

bool CktMarkerViewController::CanSortItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->CanSort();
}

bool CktMarkerViewController::CanChangeExclusivityItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->CanChangeExclusivity();
}

bool CktMarkerViewController::IsExclusiveItem()
{
    const OktMarkerData* data = CktMarkerViewControllerDetail::SelectionData(*this);
    return data != nullptr && data->IsExclusive();
}

void CktMarkerViewController::DeleteItem()
{
    // The selection is passed as the panel's own pointer type, not as the raw pointer GetSelection
    // returns here.
    if (m_pPanel != nullptr)
        m_pPanel->DeleteItem(m_pPanel->GetSelection());
}

void CktMarkerViewController::RenameItem()
{
    if (m_pPanel != nullptr)
        m_pPanel->RenameItem(m_pPanel->GetSelection());
}

void CktMarkerViewController::SortItem()
{
    if (m_pPanel != nullptr)
        m_pPanel->SortItem(m_pPanel->GetSelection());
}

void CktMarkerViewController::ToggleExclusivityItem()
{
    if (m_pPanel != nullptr)
        m_pPanel->ToggleExclusivityItem(m_pPanel->GetSelection());
}

void CktMarkerViewController::AddAndRename(CObject* marker)
{
    if (m_pPanel != nullptr)
        m_pPanel->AddAndRename(marker);
}

OktOutlineView* CktMarkerViewController::GetOutlineView()
{
    return m_pPanel != nullptr ? m_pPanel->GetOutlineView() : nullptr;
}

OktTreeNode* CktMarkerViewController::GetRootItem()
{
    // The panel's root only holds the top-level nodes and has no row in the view, so its first
    // child is what counts as the root item.
    OktTreeNode* root = m_pPanel != nullptr ? m_pPanel->GetRoot() : nullptr;
    return root != nullptr ? root->FirstChild().get() : nullptr;
}

CObject* CktMarkerViewController::GetItemData(OktTreeNode* item)
{
    // The cast tolerates nodes with other data, and a null item is accepted, so both give null
    // instead of a marker.
    auto* data = item != nullptr ? dynamic_cast<OktMarkerData*>(item->GetNodeData().get()) : nullptr;
    return data != nullptr ? data->GetMarker() : nullptr;
}

#include "CktMapViewController.h"

#include "CktCommandBinder.h"

#include "CktCommand.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessor.h"

#include "CktMapViewRenderer.h"
#include "CktMapViewClipboardRenderer.h"
#include "CktMapViewClickHelper.h"
#include "CktMapViewCursorManager.h"

#include "CktBoundary.h"
#include "CktImage.h"
#include "CktBoundaryMapViewCache.h"
#include "CktCustomCacheModifiedEvent.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelProperty.h"
#include "CktDocument.h"
#include "CktDocumentTimeStamp.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostDocument.h"
#include "CktHostView.h"
#include "CktInlineEditor.h"
#include "CktMapViewVisualHintsManager.h"
#include "CktTextProperty.h"
#include "CktDataModelValueProperty.h"
#include <CoreFoundation/CFString.h>
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewCache.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewLayoutManager.h"
#include "CktMapViewRelationshipManager.h"
#include "CktMapViewRichTextMeasurer.h"
#include "CktMapViewShapeManager.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewTopicManager.h"
#include "CktTopicMapViewCache.h"
#include "CktRelationship.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktViewCache.h"
#include "CktVisibilityStyleProperty.h"
#include "CktOffsetProperty.h"
#include "CktSubTopicsShapeProperty.h"
#include "CktTextLabelMarker.h"
#include "CktTextLabelMarkersSet.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktDataModelObject.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentSpellingOptionsProperty.h"
#include "CktMapViewStateIds.h"
#include "CktMapViewStateMachine.h"
#include "CktRedoCommand.h"
#include "CktScrollPositionProperty.h"
#include "CktSelectionChangedEvent.h"
#include "CktStateMachineEvent.h"
#include "CktUndoCommand.h"
#include "CktViewGroupProperty.h"
#include "CktVisibilityProperty.h"
#include "CktZoomFactorProperty.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktMapViewController, CktView)

namespace CktMapViewControllerDetail {

CktMapViewController::Factory g_factory = nullptr;

// The object as a T when its runtime class is T's or derives from it. Document events come by
// the thousand in a large edit: the runtime class chain answers faster than a dynamic cast.
template <class T>
T* OfKind(CObject* object)
{
    return object != nullptr && object->IsKindOf(T::GetThisClass()) ? static_cast<T*>(object) : nullptr;
}

// A hint's text by its key, loaded once: an undo that puts back thousands of topics asks for
// it per topic, and the bundle's strings stay the same while the program runs. Keys are string
// literals, so their addresses name them.
const CString& HintText(const char* textKey)
{
    static std::map<const char*, CString> loaded;
    const auto found = loaded.find(textKey);
    if (found != loaded.end())
        return found->second;
    CString text;
    if (!text.LoadString(__CFStringMakeConstantString(textKey))) {
        static CString missing;
        return missing;
    }
    return loaded.emplace(textKey, text).first->second;
}

// Whether the text is the inline editor's working copy of its topic's text: a detached copy
// that the map neither lays out nor draws (the text field shows it).
bool IsEditorWorkingCopy(CktInlineEditor* editor, CktTextProperty* text)
{
    return editor != nullptr && editor->GetTopic() != nullptr && text->IsReflector() && text->GetContainingObject() == editor->GetTopic();
}

}  // namespace CktMapViewControllerDetail

using CktMapViewControllerDetail::OfKind;

std::unique_ptr<CktMapViewController> CktMapViewController::Create(CktDocument* document, CktHostView* hostView, uint32_t viewIndex,
                                                                   bool preview)
{
    using CktMapViewControllerDetail::g_factory;
    return g_factory != nullptr ? g_factory(document, hostView, viewIndex, preview) : nullptr;
}

void CktMapViewController::InstallFactory(Factory factory)
{
    CktMapViewControllerDetail::g_factory = factory;
}

CktMapViewController::CktMapViewController(CktDocument* document, CktHostView* hostView, uint32_t viewIndex, bool preview)
    : CktMapViewStateHost(document, hostView, viewIndex), m_preview(preview)
{
}

CktMapViewController::~CktMapViewController()
{
    for (LayoutHold* hold : m_layoutHolds)
        hold->m_pController = nullptr;
    Detach();
}

CktMapViewController::LayoutHold::LayoutHold(CktMapViewController* controller) : m_pController(controller)
{
    if (m_pController != nullptr)
        m_pController->m_layoutHolds.push_back(this);
}

CktMapViewController::LayoutHold::~LayoutHold()
{
    if (m_pController != nullptr)
        m_pController->ReleaseLayoutHold(this);
}

void CktMapViewController::ReleaseLayoutHold(LayoutHold* hold)
{
    m_layoutHolds.erase(std::find(m_layoutHolds.begin(), m_layoutHolds.end(), hold));
    if (!m_layoutHolds.empty() || m_pLayoutManager == nullptr)
        return;
    // Laying out while an exception unwinds could throw again: the next drawing lays out.
    if (std::uncaught_exceptions() > 0) {
        if (m_redrawPending && m_pHostView != nullptr)
            m_pHostView->InvalidateAll();
        return;
    }
    Refresh(false, false);
}

CktMapViewClipboardRenderer* CktMapViewController::GetClipboardRenderer()
{
    if (m_pClipboardRenderer == nullptr)
        m_pClipboardRenderer = CreateClipboardRenderer();
    return m_pClipboardRenderer.get();
}

std::unique_ptr<CktMapViewClipboardRenderer> CktMapViewController::CreateClipboardRenderer()
{
    return std::make_unique<CktMapViewClipboardRenderer>(this);
}

void CktMapViewController::Initialize()
{
    if (m_initialized)
        return;
    if (CktCommandFactory* factory = CktCommandFactory::Get())
        m_pCommandBinder = factory->CreateMapViewCommandBinder(this);
    m_pInteractionManagers = std::make_unique<CktMapViewInteractionManagers>(this);
    m_pTopicManager = std::make_unique<CktMapViewTopicManager>(this);
    m_pShapeManager = std::make_unique<CktMapViewShapeManager>(this);
    m_pStructureManager = std::make_unique<CktMapViewStructureManager>(this);
    m_pBoundaryManager = std::make_unique<CktMapViewBoundaryManager>(this);
    m_pRelationshipManager = std::make_unique<CktMapViewRelationshipManager>(this);
    m_pCursorManager = std::make_unique<CktMapViewCursorManager>(this);
    // The layout reaches the other managers through the controller.
    m_pLayoutManager = std::make_unique<CktMapViewLayoutManager>(this);
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktMapViewController::OnDocumentEvent, kEventAny);
    if (CktApplication* application = CktApplication::GetApplication(); application != nullptr && application->GetEventPublisher() != nullptr)
        application->GetEventPublisher()->Subscribe(this, &CktMapViewController::OnApplicationEvent, kEventApplicationOptionsModified);
    m_initialized = true;
    // The map renderer follows the document's background from now on.
    if (CktMapViewRenderer* renderer = GetMapViewRenderer(); !renderer->IsAttached())
        renderer->Attach();
    // Setting the view up leaves the document's edited mark as it was.
    CktHostDocument* host = m_pDocument != nullptr ? m_pDocument->GetHostDocument() : nullptr;
    const bool edited = host != nullptr && host->IsEdited();
    // A map part hides its root topic in every view; the change cannot be undone.
    if (m_pDocument != nullptr && m_pDocument->GetCommandProcessor() != nullptr) {
        std::unique_ptr<CktCommand> showRoot =
            CktCommandFactory::Get()->CreateShowRootTopicCommand(m_pDocument, this, !m_pDocument->IsMapPartDocument());
        if (showRoot != nullptr) {
            m_pDocument->GetCommandProcessor()->ProcessCommand(showRoot.get());
            m_pDocument->GetCommandProcessor()->ClearUndoRedo();
        }
    }
    // A further view starts with the selection of the first.
    if (m_pDocument != nullptr && m_pDocument->GetCommandProcessor() != nullptr) {
        std::unique_ptr<CktCommand> copySelection = CktCommandFactory::Get()->CreateCopyViewSelectionCommand(m_pDocument, this);
        if (copySelection->CanExecute())
            m_pDocument->GetCommandProcessor()->ProcessCommand(copySelection.get());
    }
    m_layoutNeeded = true;
    Layout();
    if (host != nullptr && host->IsEdited() != edited)
        host->SetModified(edited);
    // The interaction starts in the state that matches the selection.
    m_pStateMachine = std::make_unique<CktMapViewStateMachine>(this);
    m_pClickHelper = std::make_unique<CktMapViewClickHelper>(this);
}

void CktMapViewController::Detach()
{
    if (!m_initialized)
        return;
    if (m_pDocument != nullptr && m_pDocument->GetEventPublisher() != nullptr)
        m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktMapViewController::OnDocumentEvent);
    if (CktApplication* application = CktApplication::GetApplication(); application != nullptr && application->GetEventPublisher() != nullptr)
        application->GetEventPublisher()->Unsubscribe(this, &CktMapViewController::OnApplicationEvent);
    m_pClickHelper.reset();
    // The interaction managers wind down what runs while the layout still answers.
    m_pInteractionManagers.reset();
    m_pStateMachine.reset();
    m_pCursorManager.reset();
    m_pLayoutManager.reset();
    m_pRelationshipManager.reset();
    m_pBoundaryManager.reset();
    m_pStructureManager.reset();
    m_pShapeManager.reset();
    m_pTopicManager.reset();
    m_pInteractionManagers.reset();
    m_pCommandBinder.reset();
    m_initialized = false;
}

void CktMapViewController::Draw()
{
    if (m_layoutNeeded)
        Layout();
}

void CktMapViewController::ScrollToObject(CktDataModelObject* object)
{
    // Within a command the scroll waits for its end, which lays the view out once.
    if (m_commandRunning && object != nullptr && object->HasObjectId()) {
        m_scrollTargetId = object->GetObjectId();
        m_scrollPending = true;
        return;
    }
    Refresh();
    if (m_pHostView != nullptr && object != nullptr)
        m_pHostView->ScrollRectToVisible(GetObjectBounds(object));
}

bool CktMapViewController::GetSelectionBounds(CktFloatRect& bounds)
{
    bounds = CktFloatRect();
    CktMapViewGroupProperty* group = GetMapViewGroupProperty();
    CktSelectionProperty* selection = group != nullptr ? group->GetSelectionProperty() : nullptr;
    if (selection == nullptr)
        return false;
    std::unique_ptr<CktDataModelObjectCollection> objects(selection->CreateDataModelObjectCollection());
    bool any = false;
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = objects->GetNext(position);
        CktFloatRect rect;
        if (auto* relationship = dynamic_cast<CktRelationship*>(object))
            rect = GetRelationshipViewCache(relationship)->m_bounds;
        else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
            rect = GetBoundaryViewCache(boundary)->m_bounds;
        else if (dynamic_cast<CktTopic*>(object) != nullptr)
            rect = GetTopicRect(static_cast<CktTopic*>(object));
        else
            continue;
        bounds.Union(rect);
        any = true;
    }
    return any;
}

void CktMapViewController::GetMapBounds(CktFloatRect& bounds)
{
    bounds = m_pLayoutManager != nullptr ? m_pLayoutManager->GetMapBounds() : CktFloatRect();
}

CktFloatRect CktMapViewController::GetObjectBounds(CktDataModelObject* object)
{
    return m_pLayoutManager != nullptr ? m_pLayoutManager->GetObjectBounds(object) : CktFloatRect();
}

bool CktMapViewController::IsRelationshipVisible(CktRelationship* relationship, bool ignoreCollapsed)
{
    if (AreRelationshipsHidden())
        return false;
    return CktView::IsRelationshipVisible(relationship, ignoreCollapsed);
}

bool CktMapViewController::IsBoundaryVisible(CktBoundary* boundary, bool ignoreCollapsed)
{
    if (m_printView)
        return true;
    return CktView::IsBoundaryVisible(boundary, ignoreCollapsed);
}

bool CktMapViewController::IsTopicVisible(CktTopic* topic, bool ignoreCollapsed)
{
    return IsTopicVisibleInternal(topic, ignoreCollapsed, m_printView);
}

bool CktMapViewController::IsTopicVisibleUnderShownParent(CktTopic* topic, bool ignoreCollapsed)
{
    return IsTopicVisibleInternal(topic, ignoreCollapsed, m_printView, true);
}

std::unique_ptr<CktRelationshipViewCache> CktMapViewController::CreateRelationshipViewCache(CktRelationship* relationship)
{
    return std::make_unique<CktRelationshipMapViewCache>(relationship, this);
}

std::unique_ptr<CktBoundaryViewCache> CktMapViewController::CreateBoundaryViewCache(CktBoundary* boundary)
{
    return std::make_unique<CktBoundaryMapViewCache>(boundary, this);
}

std::unique_ptr<CktViewCache> CktMapViewController::CreateViewCache()
{
    return std::make_unique<CktMapViewCache>(this);
}

std::unique_ptr<CktTopicViewCache> CktMapViewController::CreateTopicViewCache(CktTopic* topic)
{
    return std::make_unique<CktTopicMapViewCache>(topic, this);
}

CktTopicMapViewCache* CktMapViewController::GetTopicViewCache(CktTopic* topic)
{
    if (m_pLayoutManager != nullptr && m_pLayoutManager->HasUnplacedFrames())
        m_pLayoutManager->PlaceFrameOf(topic, false);
    return static_cast<CktTopicMapViewCache*>(CktView::GetTopicViewCache(topic));
}

CktMapViewTextMeasurer* CktMapViewController::GetTextMeasurer()
{
    if (m_pTextMeasurer == nullptr)
        m_pTextMeasurer = std::make_unique<CktMapViewRichTextMeasurer>(this);
    return m_pTextMeasurer.get();
}

void CktMapViewController::SetTextMeasurer(CktMapViewTextMeasurer* measurer)
{
    if (measurer == m_pTextMeasurer.get())
        return;
    m_pTextMeasurer.reset(measurer);
}

CktMapViewCache* CktMapViewController::GetMapViewCache()
{
    return static_cast<CktMapViewCache*>(GetViewCache());
}

CktBoundaryMapViewCache* CktMapViewController::GetBoundaryViewCache(CktBoundary* boundary)
{
    return static_cast<CktBoundaryMapViewCache*>(CktView::GetBoundaryViewCache(boundary));
}

CktRelationshipMapViewCache* CktMapViewController::GetRelationshipViewCache(CktRelationship* relationship)
{
    return static_cast<CktRelationshipMapViewCache*>(CktView::GetRelationshipViewCache(relationship));
}

bool CktMapViewController::IsKindHidden(StyleSwitch styleSwitch, int viewHiding)
{
    if (m_printView)
        return false;
    const CktVisibilityStyleProperty* style = GetVisibilityStyle();
    if (style != nullptr && !(style->*styleSwitch).IsNull() && (style->*styleSwitch).GetValue())
        return true;
    return GetViewCache()->IsHidden(static_cast<EktViewHiding>(viewHiding));
}

bool CktMapViewController::AreCalloutTopicsHidden()
{
    return IsKindHidden(&CktVisibilityStyleProperty::m_hideCalloutFloatingTopics, kViewHideCalloutFloatingTopics);
}

bool CktMapViewController::AreLabelTopicsHidden()
{
    return IsKindHidden(&CktVisibilityStyleProperty::m_hideLabelFloatingTopics, kViewHideLabelFloatingTopics);
}

bool CktMapViewController::AreRelationshipsHidden()
{
    return IsKindHidden(&CktVisibilityStyleProperty::m_hideRelationships, kViewHideRelationships);
}

CktFloatSize CktMapViewController::ConvertSizeFromView(const CktFloatSize& size)
{
    return m_pHostView != nullptr ? m_pHostView->ConvertSizeFromWindow(size) : size;
}

bool CktMapViewController::IsInlineEditing() const
{
    return m_pInteractionManagers != nullptr && m_pInteractionManagers->IsInlineEditing();
}

bool CktMapViewController::IsObjectBeingEdited(CktDataModelObject* object) const
{
    if (m_pInteractionManagers == nullptr || object == nullptr)
        return false;
    if (m_pInteractionManagers->GetInlineEditingObject() == object)
        return true;
    CktMapViewImageEditor* image = m_pInteractionManagers->GetImageEditor();
    if (image->IsActive() && image->GetTopic() == object)
        return true;
    CktMapViewRelationshipEditor* relationship = m_pInteractionManagers->GetRelationshipEditor();
    return (relationship->IsEditing() || relationship->IsCreating()) && relationship->GetRelationship() == object;
}

CktFloatPoint CktMapViewController::GetObjectCenter(CktDataModelObject* object)
{
    CktFloatRect rect;
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        rect = GetTopicRect(topic);
    else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        rect = GetBoundaryViewCache(boundary)->m_bounds;
    else if (auto* relationship = dynamic_cast<CktRelationship*>(object))
        return GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
    else
        return CktFloatPoint();
    return CktFloatPoint{rect.GetMidX(), rect.GetMidY()};
}

CktFloatRect CktMapViewController::GetInvalidRect(const CktFloatRect& rect)
{
    const float grow = GetSelectionFrameWidth() + 6.0f;
    const CktFloatSize margin = ConvertSizeFromView(CktFloatSize{grow, grow});
    CktFloatRect result = rect;
    result.Inflate(margin.width, margin.height);
    const float left = std::floor(result.GetMinX());
    const float top = std::floor(result.GetMinY());
    const float right = std::ceil(result.GetMaxX());
    const float bottom = std::ceil(result.GetMaxY());
    return CktFloatRect(left, top, right - left, bottom - top);
}

void CktMapViewController::Layout()
{
    if (m_pLayoutManager == nullptr || m_layingOut)
        return;
    m_layingOut = true;
    // Nothing said what changed: lay everything out afresh.
    if (!m_layoutNeeded)
        m_pLayoutManager->InvalidateLayout();
    // The layout marks the branches holding external topics (the renderer's walk gives the same flags).
    m_pLayoutManager->Layout();
    ++m_layoutCount;
    m_layingOut = false;
    m_layoutNeeded = false;
}

void CktMapViewController::Refresh(bool force, bool erase)
{
    if (m_pLayoutManager == nullptr)
        return;
    if (!force && (!m_redrawPending || !m_drawingEnabled || !m_layoutHolds.empty()))
        return;
    if (m_layoutNeeded)
        Layout();
    if (m_pHostView != nullptr)
        m_pHostView->Invalidate(m_partialInvalidation ? &m_pLayoutManager->GetInvalidRects() : nullptr, erase);
    m_pLayoutManager->ClearInvalidRects();
    m_redrawPending = false;
    m_partialInvalidation = true;
}

void CktMapViewController::OnDocumentEvent(CktEvent* event, void* context)
{
    static_cast<CktMapViewController*>(context)->HandleDocumentEvent(event);
}

void CktMapViewController::OnApplicationEvent(CktEvent* event, void* context)
{
    if (event->GetId() == kEventApplicationOptionsModified)
        static_cast<CktMapViewController*>(context)->HandleOptionsModified();
}

void CktMapViewController::HandleOptionsModified()
{
    DropLeftCaches();
    const uint32_t changes = GetMapViewCache()->UpdateFromOptions();
    if ((changes & CktMapViewCache::kSizesChanged) != 0)
        InvalidateTopicSizes(nullptr);
    if ((changes & CktMapViewCache::kOptionsChanged) == 0)
        return;
    GetMapViewRenderer()->ReleaseCachedDocument();
    RequestFullRedraw();
    Refresh(false, false);
}

void CktMapViewController::FollowLeftCaches(CktEvent* event)
{
    switch (event->GetId()) {
    case kEventCommandStarting:
        // A command restarted after committing its first part is not an undo either.
        if (dynamic_cast<CktUndoCommand*>(event->GetObject()) != nullptr)
            StartReturningLeftCaches();
        else
            StartTakingLeftCaches();
        return;
    case kEventCommandProcessed:
        // Ended once the command's end has laid the view out (HandleDocumentEvent).
        return;
    case kEventSelectionChanged:
        return;
    case kEventObjectAdded:
        // Only the undo brings back what the command took (not a rollback of the command).
        if (m_leftCachesState != kLeftCachesReturning)
            DropLeftCaches();
        return;
    default:
        // Anything else between the command and the undo.
        if (m_leftCachesState == kLeftCachesWaiting)
            DropLeftCaches();
        return;
    }
}

void CktMapViewController::OnLeftCacheReturned(CktTopicViewCache* cache)
{
    CktView::OnLeftCacheReturned(cache);
    // Every record marked since the last measure: this one too, as the marking would.
    if (m_pLayoutManager == nullptr || !m_pLayoutManager->AreAllSizesMarked(false))
        return;
    auto* record = static_cast<CktTopicMapViewCache*>(cache);
    record->SetSizeDirty(true);
    if (m_pLayoutManager->AreAllSizesMarked(true))
        record->m_textSizeDirty = 1;
}

void CktMapViewController::ReleaseAndRedrawAll()
{
    GetMapViewRenderer()->ReleaseCachedDocument();
    RequestFullRedraw();
    m_layoutNeeded = true;
}

void CktMapViewController::HandleCommandStarting(CktEvent* event)
{
    // Typing not yet committed goes in first, as its own undo entry: an undo or redo, or a
    // command that changes the edited text, must not lose it or take it in.
    if (CktInlineEditor* editor = GetInlineEditor(); !m_commandRunning && editor != nullptr && editor->IsActive() &&
                                                     editor->IsModified() && !editor->IsSynchronizing())
        editor->SynchronizeText(true);
    const bool undoOrRedo = dynamic_cast<CktUndoCommand*>(event->GetObject()) != nullptr || dynamic_cast<CktRedoCommand*>(event->GetObject()) != nullptr;
    if (!m_commandRunning) {
        const CktApplicationOptions* options = CktApplication::GetOptions();
        m_undoHintsArmed = undoOrRedo && options != nullptr && options->GetFlag(kOptionFlagShowUndoHints);
    }
    m_commandRunning = true;
}

void CktMapViewController::HandleCommandProcessed()
{
    m_commandRunning = false;
    if (m_scrollPending) {
        m_scrollPending = false;
        // Nothing is left to scroll to when the command took back what it made.
        if (CktDataModelObject* target = m_pDocument != nullptr ? m_pDocument->FindDataModelObjectById(m_scrollTargetId) : nullptr)
            ScrollToObject(target);
    }
    if (m_pDocument != nullptr && m_pDocument->GetMap() != nullptr)
        Refresh(false, false);
    CktMapViewVisualHintsManager* hints = m_pInteractionManagers != nullptr ? m_pInteractionManagers->GetVisualHintsManager() : nullptr;
    if (hints != nullptr) {
        if (m_undoHintsArmed && m_pHostView != nullptr)
            hints->ArmPendingHints(kUndoHintsDuration);
        else if (!m_undoHintsArmed)
            hints->DropPendingHints();
    }
    m_undoHintsArmed = false;
    if (CktInlineEditor* editor = GetInlineEditor())
        editor->CommitDeferred();
    DeleteEmptyUnselectedFloatingTopics();
}

CktInlineEditor* CktMapViewController::GetInlineEditor() const
{
    return m_pInteractionManagers != nullptr ? m_pInteractionManagers->GetInlineEditor() : nullptr;
}

void CktMapViewController::AddUndoHint(int32_t kind, const char* textKey, CktDataModelObject* object)
{
    if (!m_undoHintsArmed || m_pInteractionManagers == nullptr || object == nullptr)
        return;
    if (OfKind<CktTopic>(object) == nullptr && OfKind<CktBoundary>(object) == nullptr && OfKind<CktRelationship>(object) == nullptr)
        return;
    m_pInteractionManagers->GetVisualHintsManager()->AddHint(kind, CktMapViewControllerDetail::HintText(textKey), object);
}

void CktMapViewController::AddValueChangeHint(CktDataModelValueProperty* property)
{
    auto* visibility = OfKind<CktVisibilityProperty>(property);
    if (visibility == nullptr) {
        AddUndoHint(2, "IDS_VISUAL_HINT_MODIFY", property->GetContainingObject());
        return;
    }
    // Hiding or showing in another view changes nothing this view shows.
    auto* group = dynamic_cast<CktViewGroupProperty*>(visibility->GetContainingGroupProperty());
    if (group != nullptr && group->GetArrayIndex() != GetViewIndex())
        return;
    const bool hidden = !visibility->m_hidden.IsNull() && visibility->m_hidden.GetValue();
    AddUndoHint(2, hidden ? "IDS_VISUAL_HINT_HIDE" : "IDS_VISUAL_HINT_SHOW", visibility->GetContainingObject());
}

void CktMapViewController::HandleTextModified(CktTextProperty* text)
{
    CktInlineEditor* editor = GetInlineEditor();
    if (editor == nullptr || !editor->IsActive() || text->GetContainingObject() != editor->GetTopic())
        return;
    if (text == editor->GetTextProperty()) {
        if (!editor->IsSynchronizing())
            editor->MarkModified();
    } else if (!text->IsReflector()) {
        // The topic's own text changed under the editor (undo, redo, another command).
        editor->SynchronizeText(false);
    }
}

void CktMapViewController::HandleSelectionChanged(CktSelectionChangedEvent* event)
{
    if (m_pHostView == nullptr || event->GetViewIndex() != m_viewIndex)
        return;
    Post(CktStateMachineEvent(CktMapViewEvents::kSelectionChanged));
    if (m_pLayoutManager != nullptr) {
        // The whole selection's rectangles once per redraw; after that the selection differs
        // only by what the events report, which keeps a selection built one object at a time
        // linear.
        if (!m_pLayoutManager->AreSelectionRectsTaken()) {
            std::unique_ptr<CktDataModelObjectCollection> selected(CreateSelectedObjectCollection());
            m_pLayoutManager->InvalidateObjects(selected.get());
            m_pLayoutManager->SetSelectionRectsTaken();
        } else {
            m_pLayoutManager->InvalidateObjects(event->GetSelectedObjects());
        }
        if (event->GetUnselectedObjects() != nullptr)
            m_pLayoutManager->InvalidateObjects(event->GetUnselectedObjects());
    }
    m_redrawPending = true;
    // A floating topic left empty goes once it is no longer selected, but not while an undo or
    // redo puts the selection back. It goes after the change: the selection is still being
    // rewritten while it reports.
    CktCommandProcessor* processor = m_pDocument != nullptr ? m_pDocument->GetCommandProcessor() : nullptr;
    CktDataModelObjectCollection* unselected = event->GetUnselectedObjects();
    if (processor == nullptr || processor->IsUndoingOrRedoing() || unselected == nullptr)
        return;
    for (POSITION position = unselected->GetHeadPosition(); position != nullptr;)
        if (CktDataModelObject* object = unselected->GetNext(position))
            m_unselectedIds.push_back(object->GetObjectId());
}

void CktMapViewController::DeleteEmptyUnselectedFloatingTopics()
{
    if (m_unselectedIds.empty() || m_pDocument == nullptr || m_pDocument->GetCommandProcessor() == nullptr)
        return;
    const std::vector<CktId> ids = std::move(m_unselectedIds);
    m_unselectedIds.clear();
    CktDataModelObjectCollection objects;
    for (const CktId& id : ids)
        if (CktDataModelObject* object = m_pDocument->FindDataModelObjectById(id); object != nullptr && !IsObjectSelected(object))
            objects.AddTail(object);
    if (objects.IsEmpty())
        return;
    std::unique_ptr<CktCommand> command = CktCommandFactory::Get()->CreateDeleteEmptyFloatingTopicsCommand(m_pDocument, &objects);
    m_pDocument->GetCommandProcessor()->ProcessCommand(command.get());
}

void CktMapViewController::HandleDocumentEvent(CktEvent* event)
{
    // A store stamps the document: the view neither draws nor lays out anything of it.
    if (event->GetId() == kEventValuePropertyModified && CktDocumentGroupProperty::IsStoreStamp(event->GetObject()))
        return;
    FollowLeftCaches(event);
    switch (event->GetId()) {
    case kEventCommandStarting:
        HandleCommandStarting(event);
        return;
    case kEventCommandProcessed:
        // The undo's layout and hints take back what waited before the rest is dropped.
        HandleCommandProcessed();
        EndLeftCachesCommand();
        return;
    case kEventSelectionChanged:
        if (auto* selection = dynamic_cast<CktSelectionChangedEvent*>(event))
            HandleSelectionChanged(selection);
        return;
    case kEventActiveViewChanged:
        RequestFullRedraw();
        Refresh(false, false);
        return;
    case kEventObjectRemoved:
        if (IsTextLabelMarkerObject(event->GetObject()))
            InvalidateTopicSizes(GetCentralTopic());
        ReleaseAndRedrawAll();
        return;
    case kEventBusinessDataModified:
        ReleaseAndRedrawAll();
        return;
    case kEventBeforeObjectRemoved:
        AddUndoHint(1, "IDS_VISUAL_HINT_REMOVE", OfKind<CktDataModelObject>(event->GetObject()));
        // The pending hints of the leaving objects keep the place they have now.
        if (m_undoHintsArmed && m_pInteractionManagers != nullptr)
            m_pInteractionManagers->GetVisualHintsManager()->PlacePendingHints();
        if (auto* object = OfKind<CktDataModelObject>(event->GetObject()); object != nullptr && IsObjectBeingEdited(object))
            StopEditMode();
        break;
    case kEventValuePropertyModified:
        if (auto* text = OfKind<CktTextProperty>(event->GetObject())) {
            HandleTextModified(text);
            // Only the edited topic, whose selection shows the editing, is drawn again.
            if (CktMapViewControllerDetail::IsEditorWorkingCopy(GetInlineEditor(), text)) {
                if (m_pLayoutManager != nullptr)
                    m_pLayoutManager->InvalidateObject(GetInlineEditor()->GetTopic());
                m_redrawPending = true;
                return;
            }
        }
        if (auto* property = OfKind<CktDataModelValueProperty>(event->GetObject()); property != nullptr && !property->IsReflector())
            AddValueChangeHint(property);
        // The spelling display follows the document's setting.
        if (OfKind<CktDocumentSpellingOptionsProperty>(event->GetObject()) != nullptr)
            GetMapViewCache()->UpdateFromOptions();
        if (OfKind<CktScrollPositionProperty>(event->GetObject()) == nullptr) {
            RequestFullRedraw();
            if (OfKind<CktZoomFactorProperty>(event->GetObject()) == nullptr)
                GetMapViewRenderer()->ReleaseCachedDocument();
        }
        break;
    case kEventObjectAdded:
        AddUndoHint(0, "IDS_VISUAL_HINT_ADD", OfKind<CktDataModelObject>(event->GetObject()));
        ReleaseAndRedrawAll();
        break;
    case kEventStyleModified:
    case kEventStyleValueModified:
    case kEventDocumentGroupModified:
    case kEventMarkersSetGroupModified:
    case kEventCustomCacheModified:
        ReleaseAndRedrawAll();
        break;
    default:
        break;
    }
    InvalidateLayoutForEvent(event);
}

void CktMapViewController::InvalidateLayoutForEvent(CktEvent* event)
{
    switch (event->GetId()) {
    case kEventValuePropertyModified:
        // The zoom is the view's own: the map's layout, in millimetres, stays as it is.
        if (OfKind<CktZoomFactorProperty>(event->GetObject()) != nullptr)
            break;
        if (OfKind<CktVisibilityStyleProperty>(event->GetObject()) != nullptr) {
            // What a topic shows may change the width its text wraps at: its text is measured too.
            MarkAllTopicsDirty();
            InvalidateTopicSizes(nullptr);
        } else if (auto* property = OfKind<CktDataModelProperty>(event->GetObject())) {
            MarkTopicDirty(GetContentTopic(property->GetContainingObject()));
            InvalidateSizesBelow(property);
        }
        InvalidateLayoutOf(OfKind<CktDataModelProperty>(event->GetObject()));
        m_layoutNeeded = true;
        break;
    case kEventObjectAdded:
        if (IsTextLabelMarkerObject(event->GetObject()))
            InvalidateTopicSizes(GetCentralTopic());
        [[fallthrough]];
    case kEventBeforeObjectRemoved:
        if (event->GetId() == kEventObjectAdded)
            m_layoutNeeded = true;
        if (auto* object = OfKind<CktDataModelObject>(event->GetObject()))
            MarkTopicDirty(OfKind<CktTopic>(object->GetParentDataModelObject()));
        if (m_pLayoutManager != nullptr) {
            // A topic coming or going changes its parent's list, not what the parent hands down;
            // a topic that comes back keeps nothing from before.
            auto* object = OfKind<CktDataModelObject>(event->GetObject());
            if (auto* relationship = OfKind<CktRelationship>(object))
                m_pLayoutManager->InvalidateRelationshipEnds(relationship);
            else if (OfKind<CktTopic>(object) != nullptr && event->GetId() == kEventObjectAdded)
                m_pLayoutManager->InvalidateLayoutOf(object);
            else
                m_pLayoutManager->InvalidateLayoutOf(object != nullptr ? object->GetParentDataModelObject() : nullptr,
                                                     OfKind<CktTopic>(object) == nullptr);
        }
        m_layoutNeeded = true;
        break;
    case kEventStyleModified:
    case kEventStyleValueModified:
    case kEventDocumentGroupModified:
    // The order of the legend's lists is the order in which topics show their markers.
    case kEventMarkersSetGroupModified:
        MarkAllTopicsDirty();
        InvalidateTopicSizes(nullptr);
        break;
    case kEventCustomCacheModified:
        if (auto* cacheEvent = dynamic_cast<CktCustomCacheModifiedEvent*>(event); cacheEvent != nullptr && cacheEvent->IsTextChanged()) {
            auto* cache = dynamic_cast<CktTopicViewCache*>(cacheEvent->GetObject());
            // The central topic's text: the layout manager decides what else to measure.
            CktTopic* topic = cache != nullptr ? cache->GetTopic() : nullptr;
            if (m_pLayoutManager != nullptr)
                m_pLayoutManager->InvalidateLayoutOf(topic, topic == nullptr || topic != GetCentralTopic());
            m_layoutNeeded = true;
        }
        break;
    default:
        break;
    }
}

void CktMapViewController::InvalidateTopicSizes(CktTopic* scope, bool textToo)
{
    DropLeftCaches();
    if (m_pDocument == nullptr)
        return;
    // Every record is marked already since a topic was last measured (thousands of changes in
    // one command): what the command would do then, without making it.
    const bool whole = scope == nullptr || scope == m_pDocument->GetCentralTopic();
    if (whole && m_pLayoutManager != nullptr && m_pDocument->GetMap() != nullptr && m_pLayoutManager->AreAllSizesMarked(textToo)) {
        m_pLayoutManager->InvalidateLayoutOf(nullptr, true);
        SetLayoutNeeded();
        return;
    }
    // It only marks this view's layout records: run directly, outside the undo record.
    std::unique_ptr<CktCommand> command =
        CktCommandFactory::Get()->CreateInvalidateTopicsSizeCommand(m_pDocument, scope, this, textToo);
    if (command->CanExecute())
        command->Execute();
}

void CktMapViewController::InvalidateSizesBelow(CktDataModelProperty* property)
{
    CktDataModelObject* owner = property->GetContainingObject();
    auto* topic = OfKind<CktTopic>(owner);
    // Which side a main topic lies on decides how everything below it is measured; how a
    // topic's sub-topics grow also changes what the topics above it take around them.
    if (OfKind<CktSubTopicsShapeProperty>(property) != nullptr)
        InvalidateTopicSizes(nullptr);
    else if (topic != nullptr && OfKind<CktOffsetProperty>(property) != nullptr && topic->IsMainTopic())
        InvalidateTopicSizes(topic);
    else if (OfKind<CktTextLabelMarkersSet>(owner) != nullptr)
        InvalidateTopicSizes(GetCentralTopic());
}

bool CktMapViewController::IsTextLabelMarkerObject(CObject* object)
{
    return OfKind<CktTextLabelMarker>(object) != nullptr || OfKind<CktTextLabelMarkersSet>(object) != nullptr;
}

void CktMapViewController::InvalidateLayoutOf(CktDataModelProperty* property)
{
    if (m_pLayoutManager == nullptr)
        return;
    CktDataModelObject* object = property != nullptr ? property->GetContainingObject() : nullptr;
    CktTopic* topic = GetContentTopic(object);
    // A collapse or expand changes what the topic shows, not how the topics below it measure.
    if (topic != nullptr && CktDocumentTimeStamp::IsCollapse(property)) {
        m_pLayoutManager->InvalidateCollapseOf(topic);
        return;
    }
    // The central topic's text: the layout manager decides what else to measure.
    const bool centralText = topic != nullptr && topic == GetCentralTopic() && OfKind<CktTextProperty>(property) != nullptr;
    m_pLayoutManager->InvalidateLayoutOf(topic != nullptr ? topic : object, !centralText);
}

CktTopic* CktMapViewController::GetContentTopic(CktDataModelObject* object)
{
    // A topic's picture is an object of its own inside the topic.
    if (OfKind<CktImage>(object) != nullptr)
        object = object->GetParentDataModelObject();
    return OfKind<CktTopic>(object);
}

void CktMapViewController::MarkTopicDirty(CktTopic* topic)
{
    if (topic == nullptr)
        return;
    CktTopicMapViewCache* record = GetTopicViewCache(topic);
    record->m_textSizeDirty = 1;
    record->m_contentDirty = 1;
    m_layoutNeeded = true;
}

CktFloatRect CktMapViewController::GetTopicRect(CktTopic* topic)
{
    return GetTopicViewCache(topic)->m_topicRect;
}

void CktMapViewController::MarkAllTopicsDirty()
{
    DropLeftCaches();
    m_layoutNeeded = true;
    if (m_pLayoutManager != nullptr)
        m_pLayoutManager->InvalidateLayout();
    if (m_pDocument == nullptr)
        return;
    std::unique_ptr<CktDataModelObjectCollection> topics(m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    for (POSITION position = topics->GetHeadPosition(); position != nullptr;)
        MarkTopicDirty(static_cast<CktTopic*>(topics->GetNext(position)));
}

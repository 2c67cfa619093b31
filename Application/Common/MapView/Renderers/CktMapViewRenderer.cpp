/*
 * Paints the map, or one topic with its subtree, in layers: background, boundaries, relationships,
 * connection lines, topics, and in Draw the selection and editor feedback on top. The outermost
 * drawing call opens a pass that fixes the central topic and visibility settings and remembers
 * which children come near the area being redrawn; nested calls share it, and its end clears the
 * memo. The tree walks prune by the rectangles layout left in the view caches. Attach and Detach
 * tie the background picture to document events. A separate walk paints nothing and marks subtrees
 * that hold external topics.
 */
#include "CktMapViewRenderer.h"

#include "CktBackgroundFillProperty.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktBoundary.h"
#include "CktBoundaryMapViewCache.h"
#include "CktBoundaryProperty.h"
#include "CktAppDataModelUtilities.h"
#include "CktDataModelObjectCollection.h"
#include "CktDocumentCache.h"
#include "CktHostView.h"
#include "CktMapViewCache.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewImageEditor.h"
#include "CktMapViewImageEditorRenderer.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewRelationshipEditor.h"
#include "CktMapViewRelationshipEditorRenderer.h"
#include "CktMapViewRubberBandManager.h"
#include "CktMapViewRubberBandRenderer.h"
#include "CktMapViewTopicManager.h"
#include "CktMapViewTopicSizeEditor.h"
#include "CktMapViewTopicSizeEditorRenderer.h"
#include "CktMapViewZoom.h"
#include "CktRGBAColor.h"
#include "CktViewConstants.h"
#include "CktGraphicsContext.h"
#include "CktDocument.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktTopicCache.h"
#include "CktTopicCollection.h"
#include "CktRelationshipCollection.h"
#include "CktMap.h"
#include "CktMapViewBoundaryManager.h"
#include "CktMapViewBoundaryRenderer.h"
#include "CktMapViewGroupProperty.h"
#include "CktMapViewRelationshipRenderer.h"
#include "CktRelationship.h"
#include "CktRelationshipsProperty.h"
#include "CktRelationshipMapViewCache.h"
#include "CktSelectionProperty.h"
#include "CktStructureProperty.h"
#include "CktStyleGroupProperty.h"
#include "CktMapViewRendererHost.h"
#include "CktMathUtilities.h"
#include "CktMapViewDndManager.h"
#include "CktMapViewDndRenderer.h"
#include "CktMapViewInteractionManagers.h"
#include "CktMapViewVisualHintsRenderer.h"
#include "CktMapViewStructureManager.h"
#include "CktMapViewStructureRenderer.h"
#include "CktMapViewTopicRenderer.h"
#include "CktTopic.h"
#include "CktTopicMapViewCache.h"
#include "CktTopicViewGroupProperty.h"
#include "CktVisibilityProperty.h"

#include <Quartz/CGPath.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

IMPLEMENT_RUNTIME_CLASS(CktMapViewRenderer, CObject)

struct CktMapViewRenderer::SktNearChildrenMemo {
    // Keyed by parent, filled by GetNearChildren and emptied when the pass ends. The tree walks
    // loop over one parent's vector while recursion adds entries for others; that works because an
    // unordered_map keeps references to its elements valid when it grows. A container that moves
    // its elements would break those loops.
    std::unordered_map<const CktTopic*, std::vector<SktNearChild>> subTopics;
    std::unordered_map<const CktTopic*, std::vector<SktNearChild>> floatingTopics;
    // Scratch for one parent's look-ups.
    std::vector<CktTopic*> topics;
    // Runs parallel to topics: entry i belongs to topics[i], first as its view group and then as
    // its cache record. One pair of vectors serves every parent, since GetNearChildren is done
    // with them before it returns and recursion starts after that.
    std::vector<CObject*> objects;
};

CktMapViewRenderer::CktMapViewRenderer(CktMapViewRendererHost* controller, std::unique_ptr<CktMapViewDndRenderer> dndRenderer)
    : m_pController(controller), m_pDndRenderer(std::move(dndRenderer)),
      m_pNearChildren(std::make_unique<SktNearChildrenMemo>())
{
}

// The subscriptions hand out a pointer to this object, so they have to end before it does.
CktMapViewRenderer::~CktMapViewRenderer()
{
    Detach();
}

// Overlays are drawn afresh after either path, so a change of selection or editor state shows even
// when the map itself comes from the cached picture.
void CktMapViewRenderer::Draw(CktGraphicsContext* context, bool drawBackground, bool tryCachedPicture)
{
    const CktView::KeptAncestry kept(m_pController);
    if (tryCachedPicture && UsesCachedPicture())
        DrawCachedPicture(context, drawBackground);
    else
        DrawMap(context, drawBackground);
    DrawOverlays(context);
}

namespace CktMapViewRendererEvents {
// Published by the document storage when the background must be read again.
constexpr uint32_t kStorageReload = 16;

// Null when there is no controller or no document, which Attach and Detach both accept.
CktEventPublisher* GetPublisher(CktMapViewRendererHost* controller)
{
    CktDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
    return document != nullptr ? document->GetEventPublisher() : nullptr;
}
} // namespace CktMapViewRendererEvents

// Each call reloads the background, but subscribing happens once. If no publisher exists yet, the
// flag stays false and a later call can still subscribe.
void CktMapViewRenderer::Attach()
{
    LoadBackgroundImage();
    CktEventPublisher* publisher = CktMapViewRendererEvents::GetPublisher(m_pController);
    if (m_subscribed || publisher == nullptr)
        return;
    // The handlers are static: the pointer given here comes back as their context argument, which
    // they cast to the renderer. It must therefore be exactly a CktMapViewRenderer pointer.
    publisher->Subscribe(this, &CktMapViewRenderer::OnCommandProcessed, kEventCommandProcessed);
    publisher->Subscribe(this, &CktMapViewRenderer::OnPropertyModified, kEventValuePropertyModified);
    publisher->Subscribe(this, &CktMapViewRenderer::OnStyleModified, kEventStyleModified);
    publisher->Subscribe(this, &CktMapViewRenderer::OnDocumentStorageEvent, CktMapViewRendererEvents::kStorageReload);
    m_subscribed = true;
}

void CktMapViewRenderer::Detach()
{
    if (!m_subscribed)
        return;
    // The publisher is looked up again rather than remembered. If the document is no longer
    // reachable there is nothing to unsubscribe from, and the flag is cleared all the same.
    if (CktEventPublisher* publisher = CktMapViewRendererEvents::GetPublisher(m_pController)) {
        publisher->Unsubscribe(this, &CktMapViewRenderer::OnCommandProcessed);
        publisher->Unsubscribe(this, &CktMapViewRenderer::OnPropertyModified);
        publisher->Unsubscribe(this, &CktMapViewRenderer::OnStyleModified);
        publisher->Unsubscribe(this, &CktMapViewRenderer::OnDocumentStorageEvent);
    }
    m_subscribed = false;
}

// Loading waits for the end of the command. A command that changes both fill and image sets the
// flag twice but loads once, with both values in place. The flag is cleared before loading, so a
// change reported during the load is kept for the next command.
void CktMapViewRenderer::OnCommandProcessed(CktEvent*, void* context)
{
    auto* renderer = static_cast<CktMapViewRenderer*>(context);
    if (!renderer->m_backgroundChanged)
        return;
    renderer->m_backgroundChanged = false;
    renderer->LoadBackgroundImage();
}

void CktMapViewRenderer::OnPropertyModified(CktEvent* event, void* context)
{
    static_cast<CktMapViewRenderer*>(context)->OnBackgroundPropertyChanged(event->GetObject());
}

// A style change reloads at once, without going through the flag, since the background may come
// from the style and no background property need have changed.
void CktMapViewRenderer::OnStyleModified(CktEvent*, void* context)
{
    static_cast<CktMapViewRenderer*>(context)->LoadBackgroundImage();
}

void CktMapViewRenderer::OnDocumentStorageEvent(CktEvent*, void* context)
{
    static_cast<CktMapViewRenderer*>(context)->LoadBackgroundImage();
}

// Notes the change and loads nothing yet; OnCommandProcessed acts on it. IsKindOf also accepts
// classes derived from the two, and other properties leave the flag as it was.
void CktMapViewRenderer::OnBackgroundPropertyChanged(CObject* property)
{
    if (property != nullptr && (property->IsKindOf(&CktBackgroundImageDataProperty::classCktBackgroundImageDataProperty)
                                || property->IsKindOf(&CktBackgroundFillProperty::classCktBackgroundFillProperty)))
        m_backgroundChanged = true;
}

// The order is the stacking order: each layer covers the ones before it, so lines run under topics
// and boundaries lie beneath both.
void CktMapViewRenderer::DrawMap(CktGraphicsContext* context, bool drawBackground)
{
    if (drawBackground)
        DrawBackground(context);
    // Opened before m_pass is read, because the scope is what fills it. The scopes inside
    // DrawBoundaries and DrawRelationships then find a pass running and leave it alone, so the
    // memo lasts through all the layers.
    const CktPassScope scope(this);
    CktTopic* central = m_pass.central;
    DrawBoundaries(context, nullptr);
    DrawRelationships(context, nullptr);
    // Without a central topic the topic layers have no root, whereas relationships hang on the map
    // and have been drawn already.
    if (central == nullptr)
        return;
    DrawConnections(context, central, true, true);
    DrawTopicTree(context, central, true, true, true);
}

// Draws a part of the map from the given topic, which must not be null. With subtree false, the
// topic is drawn alone: no boundaries, no children, no indicators. No line is drawn into the topic
// from its parent, but lines between topics of the subtree are, because the recursion turns lines
// on again for each child.
void CktMapViewRenderer::DrawContent(CktGraphicsContext* context, CktTopic* topic, bool subtree, bool relationships,
                                     bool drawBackground)
{
    if (drawBackground)
        DrawBackground(context);
    const CktPassScope scope(this);
    if (subtree)
        DrawBoundaries(context, topic);
    if (relationships)
        DrawRelationships(context, topic);
    if (topic == m_pass.central) {
        DrawConnections(context, topic, subtree, subtree);
    } else {
        CktFloatPoint parentPoint;
        CktTopic* parent = topic->GetParentTopic();
        // Main and floating topics do not hang from their parent's child connection point, so for
        // them the default-constructed point is passed on.
        if (parent != nullptr && !topic->IsMainTopic() && !topic->IsFloatingTopic())
            parentPoint = m_pController->GetTopicViewCache(parent)->m_childConnectionPoint;
        DrawConnectionSubtree(context, parentPoint, topic, subtree, subtree, false, subtree, false);
    }
    DrawTopicTree(context, topic, subtree, subtree, subtree);
}

void CktMapViewRenderer::DrawOverlays(CktGraphicsContext* context)
{
    // Selection, editor and drag feedback belong to the screen; a context of another kind gets the
    // map alone.
    if (context->m_kind != CktGraphicsContext::kDisplay)
        return;
    DrawOverlayContent(context);
}

void CktMapViewRenderer::DrawVisualHints(CktGraphicsContext* context)
{
    if (CktMapViewVisualHintsRenderer* renderer = GetVisualHintsRenderer())
        renderer->Draw(context);
}

void CktMapViewRenderer::DrawDropFeedback(CktGraphicsContext* context)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    CktMapViewDndManager* manager = managers != nullptr ? managers->GetDndManager() : nullptr;
    // The drag renderer is used without a null test, so whoever constructs this object must supply
    // one if drags can occur.
    if (manager != nullptr && manager->IsDragInProgress())
        m_pDndRenderer->Draw(context);
}

void CktMapViewRenderer::DrawBackground(CktGraphicsContext*) {}
// The three booleans arrive from the walks in the order withLine, collapseSigns,
// withConnectionPoint. They share a type, so swapping two of them would still compile.
void CktMapViewRenderer::DrawConnection(CktGraphicsContext*, const CktFloatPoint&, CktTopic*, bool, bool, bool) {}
void CktMapViewRenderer::DrawInsertionMarker(CktGraphicsContext*, const CktFloatPoint&, const CktRGBAColor&, const CktRGBAColor&) {}

// Later items cover earlier ones: the selection lies lowest, the editors' feedback above it, then
// the drop feedback, with the rubber band on top. Without interaction managers just the selection
// and the click marker are drawn.
void CktMapViewRenderer::DrawOverlayContent(CktGraphicsContext* context)
{
    DrawSelection(context);
    DrawClickPointMarker(context);
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    if (managers == nullptr)
        return;
    DrawVisualHints(context);
    if (managers->GetImageEditor()->IsActive())
        GetImageEditorRenderer()->Draw(context);
    CktMapViewRelationshipEditor* relationshipEditor = managers->GetRelationshipEditor();
    if (relationshipEditor->IsEditing() || relationshipEditor->IsCreating())
        GetRelationshipEditorRenderer()->Draw(context);
    CktMapViewTopicSizeEditor* sizeEditor = managers->GetTopicSizeEditor();
    if (sizeEditor->IsDragging() || sizeEditor->IsActive())
        GetSizeEditorRenderer()->Draw(context);
    DrawDropFeedback(context);
    if (managers->GetRubberBandManager()->IsActive())
        GetRubberBandRenderer()->Draw(context);
}

CktMapViewRubberBandRenderer* CktMapViewRenderer::GetRubberBandRenderer()
{
    // Made the first time a rubber band is active and then kept, so views that never show one do
    // not pay for it.
    if (m_pRubberBandRenderer == nullptr)
        m_pRubberBandRenderer = std::make_unique<CktMapViewRubberBandRenderer>(m_pController);
    return m_pRubberBandRenderer.get();
}

// A view without a host counts as unfocused, which the selection colours then reflect.
bool CktMapViewRenderer::IsFocused()
{
    CktHostView* host = m_pController->GetHostView();
    return host != nullptr && host->IsFocusView();
}

void CktMapViewRenderer::DrawSelection(CktGraphicsContext* context)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    // Both editors draw their own frame round the topic, and the selection would clutter it. The
    // test covers the whole selection, not just the edited topic.
    if (managers != nullptr && (managers->GetImageEditor()->IsActive() || managers->GetTopicSizeEditor()->IsDragging()))
        return;
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    if (group == nullptr)
        return;
    // The call creates a new collection that belongs to the caller; the smart pointer frees it on
    // leaving.
    std::unique_ptr<CktDataModelObjectCollection> objects(group->GetSelectionProperty()->CreateDataModelObjectCollection());
    // Counts objects of every kind, so one topic selected together with a relationship is already
    // a multiple selection.
    const bool multiple = objects->GetCount() > 1;
    for (POSITION position = objects->GetHeadPosition(); position != nullptr;) {
        CktDataModelObject* object = objects->GetNext(position);
        if (auto* topic = dynamic_cast<CktTopic*>(object))
            DrawTopicSelection(context, topic, multiple);
        else if (auto* relationship = dynamic_cast<CktRelationship*>(object))
            DrawRelationshipSelection(context, relationship);
        else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
            DrawBoundarySelection(context, boundary);
    }
}

// Tells whether some other feedback already marks this topic: the size editor, a drag that targets
// it, or a relationship being drawn or changed that has it at either end. DrawTopicSelection then
// leaves its own strip out.
bool CktMapViewRenderer::IsObjectInActiveEditor(CktTopic* topic)
{
    CktMapViewInteractionManagers* managers = m_pController->GetInteractionManagers();
    if (managers == nullptr)
        return false;
    CktMapViewTopicSizeEditor* sizeEditor = managers->GetTopicSizeEditor();
    if (sizeEditor->IsActive() && sizeEditor->GetTopic() == topic)
        return true;
    CktMapViewDndManager* dnd = managers->GetDndManager();
    if (dnd != nullptr && dnd->IsDragInProgress() && dnd->GetDropTarget() == topic)
        return true;
    CktMapViewRelationshipEditor* relationshipEditor = managers->GetRelationshipEditor();
    return (relationshipEditor->IsEditing() || relationshipEditor->IsCreating()) &&
           (relationshipEditor->GetFirstObject() == topic || relationshipEditor->GetSecondObject() == topic);
}

namespace CktMapViewRendererDetail {

// Whether a topic's selection strip and frame can reach the area being drawn: they keep within a
// few points of the topic's shape (the strip's bar above it), and its lower column's outline
// within the topic's boxes, which are not looked at here.
bool IsTopicSelectionInUpdateRects(CktMapViewRendererHost* controller, CktGraphicsContext* context, CktTopic* topic)
{
    CktMapViewTopicManager* manager = controller->GetTopicManager();
    // Task info and text labels can put the outline outside the shape measured below, so such a
    // topic counts as reached without measuring. A needless draw costs a little time, a missed one
    // would leave stale pixels.
    if (manager->HasVisibleTaskInfo(topic) || manager->HasVisibleTextLabels(topic))
        return true;
    // One device unit in user space. An axis may be flipped by the transform and give a negative
    // size, hence the fabs below. At zoom 2, with one device unit equal to 0.5, the reach grows by
    // 1.5 plus five points' worth of millimetres on each side.
    const CktFloatSize unit = context->ConvertSizeToUser(CktFloatSize{1.0f, 1.0f});
    const float point = CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(controller);
    CktFloatRect reach = manager->GetTopicShapeBounds(topic);
    reach.Inflate(3.0f * std::fabs(unit.width) + 10.0f * point, 3.0f * std::fabs(unit.height) + 10.0f * point);
    return context->IntersectsUpdateRects(reach);
}

}  // namespace CktMapViewRendererDetail

void CktMapViewRenderer::DrawTopicSelection(CktGraphicsContext* context, CktTopic* topic, bool multiple)
{
    if (IsObjectInActiveEditor(topic))
        return;
    CktSelectionProperty* selection = m_pController->GetMapViewGroupProperty()->GetSelectionProperty();
    // The primary object is kept per schema type, so a topic and a boundary selected together can
    // both be primary. A preview view shows all its selected objects as primary.
    const bool primary =
        m_pController->IsPreviewView() || selection->GetPrimaryDataModelObjectOfType(topic->GetSchemaTypeMap()) == topic;
    const bool editing = m_pController->IsObjectBeingEdited(topic);
    const bool focused = IsFocused();
    const CktRGBAColor line = CktDocumentCache::GetSelectionLineColor(primary, editing, focused);
    const CktRGBAColor fill = CktDocumentCache::GetSelectionFillColor(primary, editing, focused);
    // An empty floating topic has no content to frame, so selected alone it shows as an insertion
    // marker at its minimum x and maximum y. Among several selected objects it gets the normal
    // strip, so that it is seen to belong to them.
    if (!multiple && CktAppDataModelUtilities::IsEmptyFloatingTopic(topic)) {
        const CktFloatRect& rect = m_pController->GetTopicViewCache(topic)->m_topicRect;
        DrawInsertionMarker(context, CktFloatPoint{rect.GetMinX(), rect.GetMaxY()}, line, fill);
        return;
    }
    CktMapViewTopicRenderer* renderer = m_pController->GetTopicRenderer();
    if (!CktMapViewRendererDetail::IsTopicSelectionInUpdateRects(m_pController, context, topic))
        return;
    // The clip that spares the decorations applies to the strip alone. It is undone before the
    // lower column's outline, which would otherwise lose the parts lying over those decorations.
    context->SaveState();
    renderer->ClipOutTopicDecorations(context, topic);
    renderer->DrawSelectionStrip(context, topic, line, fill, CktDocumentCache::GetSelectionDarkColor(primary, editing, focused),
                                 CktDocumentCache::GetSelectionLightColor(primary, editing, focused));
    context->RestoreState();
    renderer->DrawLowerColumnOutline(context, topic, fill);
}

void CktMapViewRenderer::DrawBoundarySelection(CktGraphicsContext* context, CktBoundary* boundary)
{
    if (!m_pController->IsBoundaryVisible(boundary, false))
        return;
    CktSelectionProperty* selection = m_pController->GetMapViewGroupProperty()->GetSelectionProperty();
    const bool primary =
        m_pController->IsPreviewView() || selection->GetPrimaryDataModelObjectOfType(boundary->GetSchemaTypeMap()) == boundary;
    const bool focused = IsFocused();
    const CktRGBAColor line = CktDocumentCache::GetSelectionLineColor(primary, false, focused);
    const CktRGBAColor fill = CktDocumentCache::GetSelectionFillColor(primary, false, focused);
    // Four points in millimetres divided by the zoom, which keeps the frame equally wide on
    // screen: at zoom 2 it is two points' worth of map units.
    const float w = 4.0f * CktViewConstants::PointsToMillimeters / CktMapViewZoom::GetZoomFactor(m_pController);
    m_pController->GetBoundaryRenderer()->DrawFrame(context, m_pController->GetBoundaryViewCache(boundary)->m_bounds, fill, fill, line, w);
}

void CktMapViewRenderer::DrawRelationshipSelection(CktGraphicsContext* context, CktRelationship* relationship)
{
    if (!m_pController->AreRelationshipsHidden())
        m_pController->GetRelationshipRenderer()->DrawSelectionHandles(context, relationship);
}

void CktMapViewRenderer::DrawClickPointMarker(CktGraphicsContext* context)
{
    // The marker uses the colours of a primary object not being edited, since a clicked point is
    // no object that could be secondary or in an editor.
    CktMapViewCache* cache = m_pController->GetMapViewCache();
    if (cache == nullptr || !cache->HasClickPoint())
        return;
    const bool focused = IsFocused();
    DrawInsertionMarker(context, cache->GetClickPoint(), CktDocumentCache::GetSelectionLineColor(true, false, focused),
                        CktDocumentCache::GetSelectionFillColor(true, false, focused));
}

// Four for a selected object, zero for others or when the view has no group property. The value is
// not scaled by the zoom here.
float CktMapViewRenderer::GetSelectionFrameWidth(CktDataModelObject* object)
{
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    return group != nullptr && group->GetSelectionProperty()->HasDataModelObject(object) ? 4.0f : 0.0f;
}

// A topic takes both colours, a boundary the outer one only. Other objects are passed over without
// any drawing.
void CktMapViewRenderer::DrawObjectFeedback(CktGraphicsContext* context, CktDataModelObject* object, const CktRGBAColor& outerColor,
                                            const CktRGBAColor& innerColor, float width)
{
    if (auto* topic = dynamic_cast<CktTopic*>(object))
        m_pController->GetTopicRenderer()->DrawGlowFrame(context, topic, outerColor, innerColor, width, true);
    else if (auto* boundary = dynamic_cast<CktBoundary*>(object))
        m_pController->GetBoundaryRenderer()->DrawBoundaryFeedback(context, boundary, outerColor, width);
}

// Floating topics of the central topic follow the label setting, those of other topics the callout
// setting. Both come from m_pass, so this may be called only while a pass is open.
bool CktMapViewRenderer::AreFloatingTopicsHidden(CktTopic* topic)
{
    return topic == m_pass.central ? m_pass.labelsHidden : m_pass.calloutsHidden;
}

// The stored option is a negative one, hence the inversion: signs are drawn unless the property
// exists, is set and is true. A missing document, map, style or structure leaves them on.
bool CktMapViewRenderer::CollapseSigns()
{
    CktMap* map = m_pController->GetDocument() != nullptr ? m_pController->GetDocument()->GetMap() : nullptr;
    CktStyleGroupProperty* style = map != nullptr ? map->GetStyleGroupProperty() : nullptr;
    CktStructureProperty* structure = style != nullptr ? style->GetStructureProperty() : nullptr;
    return structure == nullptr || structure->m_hideCollapseSign.IsNull() || !structure->m_hideCollapseSign.GetValue();
}

// The first scope opened becomes the owner and reads the settings; scopes opened while it lives do
// nothing, at either end. The settings thus stay the same for the whole pass and are not asked for
// again at each topic.
CktMapViewRenderer::CktPassScope::CktPassScope(CktMapViewRenderer* renderer)
    : m_pRenderer(renderer), m_owner(!renderer->m_inPass)
{
    if (!m_owner)
        return;
    CktMapViewRendererHost* controller = renderer->m_pController;
    renderer->m_pass.central = controller->GetCentralTopic();
    renderer->m_pass.collapseSigns = renderer->CollapseSigns();
    renderer->m_pass.calloutsHidden = controller->AreCalloutTopicsHidden();
    renderer->m_pass.labelsHidden = controller->AreLabelTopicsHidden();
    renderer->m_inPass = true;
}

// Only the owner ends the pass. The memo has to go with it: its keys are plain topic pointers and
// its answers depend on the layout and on the area being redrawn, none of which need hold for the
// next pass.
CktMapViewRenderer::CktPassScope::~CktPassScope()
{
    if (!m_owner)
        return;
    m_pRenderer->m_inPass = false;
    m_pRenderer->m_pNearChildren->subTopics.clear();
    m_pRenderer->m_pNearChildren->floatingTopics.clear();
}

// Lists the children that could paint inside the area being redrawn. An outer rectangle that meets
// it marks the child for a full walk. If just the topic or connection rectangle meets it, the
// entry has outerMeets false: DrawConnectionSubtree may still draw the line, while DrawTopicTree
// and DrawBoundariesBelow pass the child by. The context is not part of the memo's key, so one
// pass must keep to one context and one set of update rectangles.
const std::vector<CktMapViewRenderer::SktNearChild>& CktMapViewRenderer::GetNearChildren(CktGraphicsContext* context,
                                                                                        CktTopic* parent, bool floating)
{
    auto& memo = floating ? m_pNearChildren->floatingTopics : m_pNearChildren->subTopics;
    // An entry that already existed is returned as it is, even if empty: a parent with no near
    // children is remembered too and not searched again.
    auto [entry, made] = memo.try_emplace(parent);
    if (!made)
        return entry->second;
    // Level by level over all children, so that the look-ups of many children are under way at
    // once rather than one child's chain of them after another's.
    std::vector<CktTopic*>& topics = m_pNearChildren->topics;
    std::vector<CObject*>& objects = m_pNearChildren->objects;
    topics.clear();
    CktTopicCollection* children = floating ? parent->GetFloatingTopicsToRead() : parent->GetSubTopicsToRead();
    for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;)
        topics.push_back(children->GetNext(position));
    const size_t count = topics.size();
    // How many children ahead of the current one the prefetches run. They are mere hints: the
    // bounds tests keep the index inside the vector, and the result does not depend on the number.
    constexpr size_t ahead = 8;
    objects.assign(count, nullptr);
    const uint32_t viewIndex = m_pController->GetViewIndex();
    for (size_t i = 0; i < count; ++i) {
        if (i + ahead < count)
            __builtin_prefetch(topics[i + ahead]);
        objects[i] = topics[i]->GetTopicViewGroupProperty(viewIndex, false);
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + ahead < count && objects[i + ahead] != nullptr)
            __builtin_prefetch(objects[i + ahead]);
        auto* group = static_cast<CktTopicViewGroupProperty*>(objects[i]);
        // Overwrites the view group with its cache record in the same slot. Null stays null and
        // marks a child without a record.
        objects[i] = group != nullptr ? group->GetViewCacheObject() : nullptr;
    }
    // The look-up of one child brings every record below the parent to where the layout put it.
    for (size_t i = 0; i < count; ++i) {
        // One call is enough for all the siblings, so the loop stops at the first child that has a
        // record.
        if (objects[i] != nullptr) {
            m_pController->GetTopicViewCache(topics[i]);
            break;
        }
    }
    for (size_t i = 0; i < count; ++i) {
        if (i + ahead < count && objects[i + ahead] != nullptr)
            __builtin_prefetch(objects[i + ahead]);
        CObject* object = objects[i];
        // The controller makes exactly this class; anything else takes the full test.
        const CktTopicMapViewCache* record = object != nullptr && object->GetRuntimeClass() == CktTopicMapViewCache::GetThisClass()
                                                 ? static_cast<const CktTopicMapViewCache*>(object)
                                                 : nullptr;
        // A child without a usable record has no known position and cannot be ruled out, so it is
        // listed as if its outer rectangle met the area. The walk then fetches its real record and
        // tests that.
        if (record == nullptr || context->IntersectsUpdateRects(record->m_outerRect))
            entry->second.push_back({topics[i], true});
        else if (context->IntersectsUpdateRects(record->m_topicRect) || context->IntersectsUpdateRects(record->m_connectionRect))
            entry->second.push_back({topics[i], false});
    }
    return entry->second;
}

// Picks which of the parent's two outgoing points the line to this sub-topic leaves from, then
// moves it sideways where the line would run badly. The choice compares the centres of the two
// topic rectangles; equal centres count as right or below and give b. In a vertical layout the
// point is returned without adjustment.
CktFloatPoint CktMapViewRenderer::ChooseStartPoint(CktTopic* parent, CktTopic* sub, const CktFloatPoint& a, const CktFloatPoint& b)
{
    // The side a sub-topic lies on follows from where layout put it: A on the left or above.
    const CktFloatRect& p = m_pController->GetTopicViewCache(parent)->m_topicRect;
    const CktFloatRect& s = m_pController->GetTopicViewCache(sub)->m_topicRect;
    if (!parent->IsTopicHorizontal())
        return s.y + s.height / 2 < p.y + p.height / 2 ? a : b;
    const bool rightward = !(s.x + s.width / 2 < p.x + p.width / 2);
    CktFloatPoint start = rightward ? b : a;
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    CktFloatPoint end;
    structure->GetIncomingConnectionPoint(sub, end);
    // A line rising from inside an underlined topic would run under its text, where the topic's
    // shape cuts it away: it leaves from the end of the underline on the sub-topic's side.
    if (structure->IsAttachedAtBottom(parent)) {
        CktFloatPoint first, second;
        structure->GetHorizontalEdgePoints(parent, first, second);
        const float left = std::min(first.x, second.x), right = std::max(first.x, second.x);
        // Applies when the sub-topic's entry point has the smaller y and the start lies strictly
        // between the ends. With an underline from 10 to 50 and a start at 30, an entry at x 80
        // moves the start to 50, one at -20 moves it to 10.
        if (end.y < start.y && start.x > left && start.x < right)
            start.x = end.x < start.x ? left : right;
    }
    // A sub-topic whose near edge lies behind the start point (a main topic far below or above
    // the central topic, close to its middle) would get a line through that edge, and the lines
    // of the topics beyond it through it as well: the line leaves beside the edge instead.
    float startWidth = 0.0f, endWidth = 0.0f, nextWidth = 0.0f;
    structure->GetLineWidths(sub, startWidth, endWidth, nextWidth);
    // Leaves one line width between start and edge. Going right with a start at 20, an edge at 15
    // and a width of 2, 13 is less than 20, so the start moves to 13. An edge at 40 gives 38 and
    // the start stays.
    if (rightward && end.x - startWidth < start.x)
        start.x = end.x - startWidth;
    else if (!rightward && end.x + startWidth > start.x)
        start.x = end.x + startWidth;
    return start;
}

// Draws the lines of the whole tree below the central topic. Sub-topics come first, then labels,
// and last the central topic's own connection over them. Labels leave from the centre point,
// sub-topics from a point chosen for each.
void CktMapViewRenderer::DrawConnections(CktGraphicsContext* context, CktTopic* central, bool withSubTopics, bool withFloatingTopics)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(central);
    if (!context->IntersectsUpdateRects(record->m_outerRect))
        return;
    // A topic's shape is clipped out of the line into each of its sub-topics: made once for them.
    struct KeptClipShapes {
        CktMapViewStructureRenderer* renderer;
        explicit KeptClipShapes(CktMapViewStructureRenderer* structure) : renderer(structure)
        {
            if (renderer != nullptr)
                renderer->KeepClipShapes(true);
        }
        // Turned off in a destructor so that the kept shapes do not outlive this method, whichever
        // way it is left; shapes kept longer could be out of date after the next layout.
        ~KeptClipShapes()
        {
            if (renderer != nullptr)
                renderer->KeepClipShapes(false);
        }
        // A copy would switch the keeping off twice, the first time too early.
        KeptClipShapes(const KeptClipShapes&) = delete;
        KeptClipShapes& operator=(const KeptClipShapes&) = delete;
    } kept(m_pController->GetStructureRenderer());
    CktMapViewStructureManager* structure = m_pController->GetStructureManager();
    CktFloatPoint centre, a, b;
    // Needed even when no sub-topics are drawn, because labels and the last DrawConnection call
    // use the centre.
    structure->GetCentralOutgoingConnectionPoints(central, centre, a, b, 0.0f);
    const bool signs = m_pass.collapseSigns;
    if (withSubTopics) {
        // The centre the floating topics start from does not depend on the sub-topic asked for.
        for (const SktNearChild& near : GetNearChildren(context, central, false)) {
            CktTopic* sub = near.topic;
            if (!m_pController->IsTopicVisible(sub, true))
                continue;
            // Asked again for each sub-topic, as the points depend on the fraction stored for that
            // sub-topic's connection.
            structure->GetCentralOutgoingConnectionPoints(central, centre, a, b, m_pController->GetTopicViewCache(sub)->m_connectionFraction);
            DrawConnectionSubtree(context, ChooseStartPoint(central, sub, a, b), sub, true, true, true, signs, true);
        }
    }
    if (withFloatingTopics && !m_pass.labelsHidden) {
        for (const SktNearChild& near : GetNearChildren(context, central, true)) {
            CktTopic* label = near.topic;
            if (m_pController->IsTopicVisible(label, true))
                DrawConnectionSubtree(context, centre, label, true, true, true, signs, true);
        }
    }
    DrawConnection(context, centre, central, true, signs, true);
}

// Works from the leaves back: floating topics, then sub-topics, then the topic's own connection,
// so a line into a topic lies over the lines that leave it. The flags for children and line apply
// to the given topic alone, since the recursion passes true for them; collapseSigns and
// withConnectionPoint are handed down unchanged.
void CktMapViewRenderer::DrawConnectionSubtree(CktGraphicsContext* context, const CktFloatPoint& parentPoint, CktTopic* topic,
                                               bool withSubTopics, bool withFloatingTopics, bool withLine, bool collapseSigns,
                                               bool withConnectionPoint)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // A miss here skips the descendants but not the topic's own line, which is tested separately
    // at the end.
    if (context->IntersectsUpdateRects(record->m_outerRect)) {
        CktMapViewStructureManager* structure = m_pController->GetStructureManager();
        CktFloatPoint centre;
        structure->GetTopicCenter(topic, centre);
        if (withFloatingTopics && !m_pass.calloutsHidden) {
            for (const SktNearChild& near : GetNearChildren(context, topic, true)) {
                CktTopic* callout = near.topic;
                if (m_pController->IsTopicVisible(callout, true))
                    DrawConnectionSubtree(context, centre, callout, true, true, true, collapseSigns, withConnectionPoint);
            }
        }
        // Collapsing hides sub-topics only; floating topics, handled above, keep their lines.
        if (withSubTopics && !m_pController->IsTopicCollapsedInView(topic)) {
            for (const SktNearChild& near : GetNearChildren(context, topic, false)) {
                CktTopic* sub = near.topic;
                if (!m_pController->IsTopicVisible(sub, true))
                    continue;
                CktFloatPoint a, b;
                structure->GetOutgoingConnectionPoints(topic, a, b, m_pController->GetTopicViewCache(sub)->m_connectionFraction);
                DrawConnectionSubtree(context, ChooseStartPoint(topic, sub, a, b), sub, true, true, true, collapseSigns,
                                      withConnectionPoint);
            }
        }
    }
    // The line into a topic outside the area may still cross it.
    if (context->IntersectsUpdateRects(record->m_topicRect) || context->IntersectsUpdateRects(record->m_connectionRect))
        DrawConnection(context, parentPoint, topic, withLine, collapseSigns, withConnectionPoint);
}

// Paints a topic before its children, sub-topics before floating ones, so callouts and labels come
// to lie over the branches. The three flags restrict the first topic only; each level below is
// drawn in full. The outer rectangle covers the subtree, so one miss ends the whole branch.
void CktMapViewRenderer::DrawTopicTree(CktGraphicsContext* context, CktTopic* topic, bool decorations, bool withSubTopics,
                                       bool withFloatingTopics)
{
    if (!context->IntersectsUpdateRects(m_pController->GetTopicViewCache(topic)->m_outerRect))
        return;
    CktMapViewGroupProperty* group = m_pController->GetMapViewGroupProperty();
    const bool selected = group != nullptr && group->GetSelectionProperty()->HasDataModelObject(topic);
    // Looked up without creating anything: a missing view group or visibility property, like a
    // null value, means neither faded nor condensed.
    CktTopicViewGroupProperty* view = topic->GetTopicViewGroupProperty(m_pController->GetViewIndex(), false);
    CktVisibilityProperty* visibility = view != nullptr ? view->FindVisibilityProperty() : nullptr;
    const bool faded = visibility != nullptr && !visibility->m_faded.IsNull() && visibility->m_faded.GetValue();
    const bool condensed = visibility != nullptr && !visibility->m_condensed.IsNull() && visibility->m_condensed.GetValue();
    CktMapViewTopicRenderer* renderer = m_pController->GetTopicRenderer();
    renderer->DrawTopicContent(context, topic, selected, faded, condensed);
    if (decorations)
        renderer->DrawIndicators(context, topic, selected, faded, condensed);
    if (withSubTopics && !m_pController->IsTopicCollapsedInView(topic)) {
        for (const SktNearChild& near : GetNearChildren(context, topic, false)) {
            // An entry that is near because of its line alone would be turned away by the test on
            // entry, so the flag saves the call and the visibility look-up.
            if (near.outerMeets && m_pController->IsTopicVisible(near.topic, true))
                DrawTopicTree(context, near.topic, true, true, true);
        }
    }
    if (withFloatingTopics && !AreFloatingTopicsHidden(topic)) {
        for (const SktNearChild& near : GetNearChildren(context, topic, true)) {
            if (near.outerMeets && m_pController->IsTopicVisible(near.topic, true))
                DrawTopicTree(context, near.topic, true, true, true);
        }
    }
}

// Opens a scope of its own so that it also works outside DrawMap and DrawContent. The scope must
// come before the next line, which reads the central topic from m_pass. A null topic means the
// whole map.
void CktMapViewRenderer::DrawBoundaries(CktGraphicsContext* context, CktTopic* topic)
{
    const CktPassScope scope(this);
    CktTopic* start = topic != nullptr ? topic : m_pass.central;
    if (start != nullptr)
        DrawBoundariesBelow(context, start);
}

// Paints a topic's boundary before going down to its children, so an inner boundary lies over the
// one around it.
void CktMapViewRenderer::DrawBoundariesBelow(CktGraphicsContext* context, CktTopic* topic)
{
    // The outer rectangle holds the subtree's boundaries and their summary topics.
    if (!context->IntersectsUpdateRects(m_pController->GetTopicViewCache(topic)->m_outerRect))
        return;
    CktBoundaryProperty* property = topic->FindBoundaryProperty();
    CktBoundary* boundary = property != nullptr ? property->GetBoundary() : nullptr;
    // The central topic's boundary is never drawn.
    if (boundary != nullptr && topic != m_pass.central && m_pController->IsBoundaryVisible(boundary, false)) {
        // The boundary has its own test because the outer rectangle covers the whole subtree and
        // can meet the area where the boundary does not. The summary topic is looked at in either
        // case, as it lies beside the boundary.
        if (context->IntersectsUpdateRects(m_pController->GetBoundaryViewCache(boundary)->m_bounds))
            m_pController->GetBoundaryRenderer()->DrawBoundary(context, boundary, false);
        // A summary topic is drawn with its boundary, under the other topics.
        CktTopic* summary = boundary->GetSummaryTopic();
        if (summary != nullptr && m_pController->IsTopicVisible(summary, true)) {
            const CktFloatPoint attach = m_pController->GetBoundaryManager()->GetSummaryAttachPoint(boundary);
            DrawConnectionSubtree(context, attach, summary, true, true, true, m_pass.collapseSigns, true);
            DrawTopicTree(context, summary, true, true, true);
            // The summary topic is reached through its boundary and not through the child lists
            // below, so its own boundaries need this call.
            DrawBoundariesBelow(context, summary);
        }
    }
    for (const bool floating : {false, true}) {
        for (const SktNearChild& near : GetNearChildren(context, topic, floating)) {
            if (near.outerMeets && m_pController->IsTopicVisible(near.topic, false))
                DrawBoundariesBelow(context, near.topic);
        }
    }
}

void CktMapViewRenderer::DrawRelationships(CktGraphicsContext* context, CktTopic* topic)
{
    // Every relationship of the map, not only those that touch the central topic.
    CktMap* map = m_pController->GetDocument() != nullptr ? m_pController->GetDocument()->GetMap() : nullptr;
    // HasRelationshipsProperty is asked first, so that GetRelationshipsProperty is called only on
    // a map that has the property.
    if (map == nullptr || !map->HasRelationshipsProperty() || m_pController->AreRelationshipsHidden())
        return;
    const CktPassScope scope(this);
    CktRelationshipCollection* relationships = map->GetRelationshipsProperty()->GetRelationshipCollection();
    CktMapViewRelationshipRenderer* renderer = m_pController->GetRelationshipRenderer();
    // Two device units as a user-space length, extra room for the soft edge that antialiasing adds
    // beyond the line.
    const float antialiasing = context->ConvertLengthToUser(2.0f);
    for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        // Comes before the visibility questions, as it can dismiss a relationship from its stored
        // curve alone. It passes over the line only; callouts of such a relationship are still
        // considered below.
        if (IsDrawnCurveOutside(context, relationship, antialiasing))
            continue;
        if (m_pController->IsRelationshipVisible(relationship, false) && (topic == nullptr || relationship->IsDescendantOf(topic, true)))
            renderer->DrawRelationship(context, relationship, false, false);
    }
    if (m_pass.calloutsHidden)
        return;
    // The relationships' floating topics: all lines first, then all topics.
    for (int pass = 0; pass < 2; ++pass) {
        // Both rounds apply the same filters and differ just in what they draw. A single round
        // would let the line of a later callout run across an earlier callout's topic.
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;) {
            CktRelationship* relationship = relationships->GetNext(position);
            CktTopicCollection* floating = relationship->GetFloatingTopicsToRead();
            if (floating == nullptr || floating->GetHeadPosition() == nullptr || !m_pController->IsRelationshipVisible(relationship, false))
                continue;
            // The callouts' lines start from the curve's stored middle point, which plays the part
            // of the parent's centre here.
            const CktFloatPoint middle =
                m_pController->GetRelationshipViewCache(relationship)->m_curvePoints[CktRelationshipMapViewCache::CurveMiddle];
            for (POSITION at = floating != nullptr ? floating->GetHeadPosition() : nullptr; at != nullptr;) {
                CktTopic* callout = floating->GetNext(at);
                if (!m_pController->IsTopicVisible(callout, true))
                    continue;
                if (pass == 0)
                    DrawConnectionSubtree(context, middle, callout, true, true, true, m_pass.collapseSigns, true);
                else
                    DrawTopicTree(context, callout, true, true, true);
            }
        }
    }
}

namespace CktMapViewRendererReach {

// Whether no point of the curve (two points a line, three a quadratic, four a cubic) comes
// within the margin of the context's update rectangles; the curve lies within the hull of its
// points, so a hull whose box misses them is passed by and a larger one is halved.
bool IsCurveOutside(CktGraphicsContext* context, const CGPoint* points, int count, double margin, int depth)
{
    double minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, static_cast<double>(points[i].x));
        maxX = std::max(maxX, static_cast<double>(points[i].x));
        minY = std::min(minY, static_cast<double>(points[i].y));
        maxY = std::max(maxY, static_cast<double>(points[i].y));
    }
    // The margin goes on all four sides: control points from x 0 to 10 with a margin of 1 give a
    // box starting at -1 and 12 wide.
    const CktFloatRect box(static_cast<float>(minX - margin), static_cast<float>(minY - margin), static_cast<float>(maxX - minX + 2 * margin),
                           static_cast<float>(maxY - minY + 2 * margin));
    if (!context->IntersectsUpdateRects(box))
        return true;
    // Ends the halving once a piece is no larger than the margin, or after 24 levels, which also
    // bounds the recursion when the margin is zero. The answer is then that the curve may be
    // inside, so doubt leads to drawing.
    if (depth >= 24 || std::max(maxX - minX, maxY - minY) <= margin)
        return false;
    // De Casteljau at the middle.
    CGPoint left[4];
    CGPoint right[4];
    CGPoint work[4];
    std::copy(points, points + count, work);
    // Each level halves the distances between neighbours; the first values form the left half, the
    // last ones the right. For x values 0, 0, 10, 10 the levels give 0, 5, 10, then 2.5, 7.5, then
    // 5, so left is 0, 0, 2.5, 5 and right is 5, 7.5, 10, 10. Both halves share the middle point,
    // so no gap opens between them.
    for (int level = 0; level < count; ++level) {
        left[level] = work[0];
        right[count - 1 - level] = work[count - 1 - level];
        for (int i = 0; i + 1 < count - level; ++i)
            work[i] = CGPoint{(work[i].x + work[i + 1].x) / 2, (work[i].y + work[i + 1].y) / 2};
    }
    return IsCurveOutside(context, left, count, margin, depth + 1) && IsCurveOutside(context, right, count, margin, depth + 1);
}

// State carried from one path element to the next: where the subpath began, where the pen stands,
// and the answer so far, which can only change from true to false.
struct SktPathWalk {
    CktGraphicsContext* context;
    double margin;
    CGPoint start{};
    CGPoint current{};
    bool outside = true;
};

void WalkPathElement(void* info, const CGPathElement* element)
{
    auto* walk = static_cast<SktPathWalk*>(info);
    // CGPathApply cannot be stopped from its callback, so once a piece has come near, the
    // remaining elements are merely skipped.
    if (!walk->outside)
        return;
    CGPoint points[4] = {walk->current};
    int count = 0;
    switch (element->type) {
    case kCGPathElementMoveToPoint:
        walk->start = walk->current = element->points[0];
        points[1] = element->points[0];
        count = 2;
        break;
    case kCGPathElementAddLineToPoint:
        points[1] = element->points[0];
        count = 2;
        break;
    case kCGPathElementAddQuadCurveToPoint:
        points[1] = element->points[0];
        points[2] = element->points[1];
        count = 3;
        break;
    case kCGPathElementAddCurveToPoint:
        points[1] = element->points[0];
        points[2] = element->points[1];
        points[3] = element->points[2];
        count = 4;
        break;
    // Closing carries no points of its own, so the segment runs from the pen back to the
    // remembered start of the subpath.
    case kCGPathElementCloseSubpath:
        points[1] = walk->start;
        count = 2;
        break;
    }
    // The last point of this element is the first of the next; count is at least 2 for each of the
    // five element types.
    walk->current = points[count - 1];
    if (!IsCurveOutside(walk->context, points, count, walk->margin, 0))
        walk->outside = false;
}

// A path without elements never runs the callback and counts as outside, so the caller has to rule
// out an empty path first. The walk can live on the stack because CGPathApply returns after the
// last element.
bool IsPathOutside(CktGraphicsContext* context, CGPathRef path, float margin)
{
    SktPathWalk walk{context, margin};
    CGPathApply(path, &walk, &WalkPathElement);
    return walk.outside;
}

}  // namespace CktMapViewRendererReach

// Answers true only when the drawn line is known to miss the area; any doubt gives false, and the
// relationship is drawn. A cheap box test comes first, and the curve is followed only if the box
// meets the area.
bool CktMapViewRenderer::IsDrawnCurveOutside(CktGraphicsContext* context, CktRelationship* relationship, float antialiasing)
{
    // Only a record the view already has: a drawn curve's, which knows how far its line reaches.
    const CktRelationshipMapViewCache* record = CktRelationshipMapViewCache::Find(relationship, m_pController->GetViewIndex());
    // No record, or a negative paint margin, means that the reach of the line is not known.
    if (record == nullptr || record->m_paintMargin < 0.0f)
        return false;
    // The measured line (a smooth curve may swing beyond its points) and the points the end
    // shapes sit on.
    CktFloatRect reach =
        CktMathUtilities::CalculatePointsBoundingRectangle(record->m_curvePoints, CktRelationshipMapViewCache::CurvePointCount);
    reach.Union(record->m_bounds);
    // A line that reaches 1.5 beyond its curve, with 0.5 for antialiasing, is looked for within 2
    // of the area. The same margin serves both the box and the pieces of the path.
    const float margin = record->m_paintMargin + antialiasing;
    reach.Inflate(margin, margin);
    if (!context->IntersectsUpdateRects(reach))
        return true;
    // A long line whose box meets the area may still pass it by: follow its pieces.
    CGMutablePathRef path = CGPathCreateMutable();
    CktMapViewRelationshipRenderer::AddLinePath(record->m_curvePoints, static_cast<EktLineShape>(record->m_paintLineShape), path);
    // The path is built from the line shape the record holds from drawing. An empty one proves
    // nothing and counts as not outside.
    const bool outside = !CGPathIsEmpty(path) && CktMapViewRendererReach::IsPathOutside(context, path, margin);
    CGPathRelease(path);
    return outside;
}

// Starts at the document's first visible topic for this view. Without a document or such a topic
// no flags are touched.
void CktMapViewRenderer::MarkSubtreeFlags()
{
    CktDocument* document = m_pController->GetDocument();
    CktTopic* first = document != nullptr ? document->GetFirstVisibleTopic(m_pController) : nullptr;
    if (first != nullptr)
        MarkTopicSubtree(first);
}

// The stored flag and the returned value differ on purpose of use: the flag covers the topic and
// its sub-topics, the return value also its summary topic, callouts and relationships. If a
// sub-topic is not external but has an external callout, its own flag is false, yet it returns
// true and its parent's flag becomes true.
bool CktMapViewRenderer::MarkTopicSubtree(CktTopic* topic)
{
    CktTopicMapViewCache* record = m_pController->GetTopicViewCache(topic);
    // An invisible topic clears its flag and ends the branch, so external topics below it do not
    // count for its ancestors.
    if (!m_pController->IsObjectVisible(topic, false)) {
        record->SetSubtreeExternal(false);
        return false;
    }
    const bool ext = CktTopicCache::GetExternalTopicData(topic) != 0;
    bool any = false;
    CktBoundaryProperty* property = topic->FindBoundaryProperty();
    CktBoundary* boundary = property != nullptr ? property->GetBoundary() : nullptr;
    CktTopic* summary = boundary != nullptr ? boundary->GetSummaryTopic() : nullptr;
    // In these accumulating lines the call stands left of the or, so that it always runs. With any
    // on the left, the first external topic found would stop the marking of the branches after it.
    if (summary != nullptr)
        any = MarkTopicSubtree(summary) || any;
    any = MarkObjectRelationships(topic) || any;
    bool subTopics = false;
    CktTopicCollection* children = topic->GetSubTopicsToRead();
    for (POSITION position = children != nullptr ? children->GetHeadPosition() : nullptr; position != nullptr;)
        subTopics = MarkTopicSubtree(children->GetNext(position)) || subTopics;
    CktTopicCollection* floating = topic->GetFloatingTopicsToRead();
    for (POSITION position = floating != nullptr ? floating->GetHeadPosition() : nullptr; position != nullptr;)
        any = MarkTopicSubtree(floating->GetNext(position)) || any;
    // The record was fetched before the recursion, but its flag is written after it, when the
    // results of the sub-topics are known.
    record->SetSubtreeExternal(ext || subTopics);
    return ext || subTopics || any;
}

// Collects what hangs on an object through its relationships: the relationships attached to each
// of them, by recursion, and their floating topics. Those topics are marked on the way, so the
// call matters even where its result would not change the caller's.
bool CktMapViewRenderer::MarkObjectRelationships(CktDataModelObject* object)
{
    bool any = false;
    CktRelationshipCollection* relationships = object->GetRelationships();
    for (POSITION position = relationships != nullptr ? relationships->GetHeadPosition() : nullptr; position != nullptr;) {
        CktRelationship* relationship = relationships->GetNext(position);
        any = MarkObjectRelationships(relationship) || any;
        CktTopicCollection* floating = relationship->GetFloatingTopicsToRead();
        for (POSITION at = floating != nullptr ? floating->GetHeadPosition() : nullptr; at != nullptr;)
            any = MarkTopicSubtree(floating->GetNext(at)) || any;
    }
    return any;
}

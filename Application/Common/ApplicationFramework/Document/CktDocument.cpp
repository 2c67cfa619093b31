/*
 * Ties the data model host to the application: most calls go on to m_pImpl, which holds the map,
 * views and command processor, while changes in the model are announced through m_pPublisher. The
 * change hooks publish first and then call the base class, so subscribers hear of a change before
 * CktDataModelHost handles it. Pictures are decoded, copied and written through CktGraphicsImage,
 * and per-topic caches are made on demand. Publisher and implementation live from constructor to
 * destructor, and many of the forwarding methods use them without a test.
 */
#include "CktDocument.h"

#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAttributeBoxBusinessDataProperty.h"
#include "CktBoundary.h"
#include "CktBusinessDataProperty.h"
#include "CktCrossPlatformManager.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktCommandProcessor.h"
#include "CktDataModelObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelValueProperty.h"
#include "CktCrossPlatformOptionsProperty.h"
#include "CktDocumentGroupProperty.h"
#include "CktDocumentCache.h"
#include "CktDocumentImpl.h"
#include "CktDocumentView.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostDocument.h"
#include "CktMap.h"
#include "CktMapViewGroupProperty.h"
#include "CktRelationship.h"
#include "CktSelectionChangedEvent.h"
#include "CktSelectionProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicAttributeBoxCache.h"
#include "CktTopicBusinessDataCache.h"
#include "CktTopicCache.h"
#include "CktXmlContext.h"
#include "CktGraphicsImage.h"
#include "CktStockImages.h"

#include <ImageIO/CGImageSource.h>

#include <algorithm>
#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktDocument, CktDataModelHost)

CktDocument::CktDocument(CktHostDocument* hostDocument, bool readingReduced) : m_readingReduced(readingReduced)
{
    // The publisher comes first because the manager subscribes to it in the last step; without a
    // publisher Attach would return and the document would go unheard.
    m_pPublisher = new CktEventPublisher();
    m_pImpl = new CktDocumentImpl(this, hostDocument);
    CktCrossPlatformManager::OnDocumentCreated(this);
}

// The order matters. The manager unsubscribes while the publisher still exists, the implementation
// goes before the publisher, and the XML contexts go last. Pointers are set to null after each
// deletion, so the methods that test m_pImpl give their empty answer from then on.
CktDocument::~CktDocument()
{
    m_closing = true;
    delete m_pOpenAttachmentManager;
    m_pOpenAttachmentManager = nullptr;
    CktCrossPlatformManager::OnDocumentDeleted(this);
    delete m_pImpl;
    m_pImpl = nullptr;
    delete m_pPublisher;
    m_pPublisher = nullptr;
    m_pContext.reset();
    m_retiredContexts.clear();
}

// Gives null once the implementation is gone, so callers that can run during teardown, such as
// IsDocumentDataModelObject, get a plain no.
CktMap* CktDocument::GetMap()
{
    return m_pImpl != nullptr ? m_pImpl->GetMap() : nullptr;
}

CktStyleGroupProperty* CktDocument::GetDefaultStyleGroupProperty()
{
    return m_pImpl->GetDefaultStyleGroupProperty();
}

// True only for the very map this document holds; another CktMap object is refused by the address
// comparison.
bool CktDocument::IsDocumentDataModelObject(CktDataModelObject* object)
{
    return object != nullptr && object->IsKindOf(&CktMap::classCktMap) && object == GetMap();
}

bool CktDocument::IsValidView(uint32_t viewIndex)
{
    return m_pImpl->IsValidView(viewIndex);
}

uint32_t CktDocument::GetViewsArraySize()
{
    return m_pImpl->GetViewsArraySize();
}

void CktDocument::SetViewGroupPropertyForView(uint32_t, CktMapViewGroupProperty*)
{
}

// Finds the selection through the map: the index of the active view picks the view group, and that
// group holds the selection. Without an active view, a map or a view group the result is null.
CktSelectionProperty* CktDocument::GetActiveViewSelectionProperty()
{
    CktDocumentView* view = m_pImpl != nullptr ? m_pImpl->GetActiveDocumentView() : nullptr;
    CktMap* map = GetMap();
    if (view == nullptr || map == nullptr)
        return nullptr;
    CktMapViewGroupProperty* viewGroup = map->GetViewGroupProperty(view->GetViewIndex(), true);
    return viewGroup != nullptr ? viewGroup->GetSelectionProperty() : nullptr;
}

// This and the other delta methods hand the delta to the command processor, reached through
// m_pImpl without a test, so they need a live implementation.
void CktDocument::EmitRollbackDeltaToHead(CktDelta* delta)
{
    GetCommandProcessor()->EmitRollbackDeltaToHead(delta);
}

void CktDocument::EmitRollbackDeltaToTail(CktDelta* delta)
{
    GetCommandProcessor()->EmitRollbackDeltaToTail(delta);
}

CktDelta* CktDocument::GetLastEmittedRollbackDelta()
{
    return GetCommandProcessor()->GetLastEmittedRollbackDelta();
}

void CktDocument::EmitRollforwardDeltaToHead(CktDelta* delta)
{
    GetCommandProcessor()->EmitRollforwardDeltaToHead(delta);
}

void CktDocument::EmitRollforwardDeltaToTail(CktDelta* delta)
{
    GetCommandProcessor()->EmitRollforwardDeltaToTail(delta);
}

void CktDocument::NoteObjectAddedForRollback(CktDataModelObject* object)
{
    GetCommandProcessor()->NoteObjectAdded(object);
}

bool CktDocument::IsRemovedByRollback(CktDataModelObject* object)
{
    return GetCommandProcessor()->IsRemovedByRollback(object);
}

CktDelta* CktDocument::GetLastEmittedRollforwardDelta()
{
    return GetCommandProcessor()->GetLastEmittedRollforwardDelta();
}

// Both of these queries answer false when there is no implementation, which lets them be asked at
// times when the emitting methods themselves cannot be called.
bool CktDocument::IsEmittingRollforwardDeltasEnabled()
{
    return m_pImpl != nullptr && GetCommandProcessor()->IsEmittingRollforwardDeltasEnabled();
}

bool CktDocument::IsEmittingRollbackDeltasEnabled()
{
    return m_pImpl != nullptr && GetCommandProcessor()->IsEmittingRollbackDeltasEnabled();
}

// Outline numbering settings (CktNumberingQuery's namespace) are content of the document:
// changing them is undone and saved.
static bool DocumentIsNumberingNamespace(const CString& uri)
{
    // The whole string must match exactly; a longer address or one in other letter case is treated
    // as foreign to the document.
    return uri == CString(u"http://schemas.thoughtloom.org/ThoughtLoom/Tl5Numbering/2003");
}

bool CktDocument::IsCustomPropertyEmittingChangeRollbackDeltas(const CString& uri)
{
    return DocumentIsNumberingNamespace(uri);
}

bool CktDocument::IsCustomPropertyModifyingDocument(const CString& uri)
{
    return DocumentIsNumberingNamespace(uri);
}

CObject* CktDocument::CreateImageObject()
{
    return nullptr;
}

CObject* CktDocument::CreateImageObject(const unsigned char* bytes, uint32_t count)
{
    // A document without a window decodes its pictures itself.
    CktHostDocument* host = GetHostDocument();
    // With a host document the host makes the object, so its result need not be the same class as
    // the one made below.
    if (host != nullptr)
        return host->CreateImageObject(bytes, count);
    return CktGraphicsImage::CreateFromBytes(bytes, count, m_pImpl != nullptr ? m_pImpl->GetImageDecodeBudget() : nullptr);
}

// Null comes back for a null image and for an object of another class, since both fail the cast.
CObject* CktDocument::CloneImageObject(CObject* image)
{
    const auto* graphics = dynamic_cast<CktGraphicsImage*>(image);
    return graphics != nullptr ? graphics->Clone() : nullptr;
}

CObject* CktDocument::GetUnknownImageObject()
{
    // The byte goes through the same creation path as a real picture, so the host document, if
    // there is one, decides what the unknown picture is.
    static const unsigned char unknown[1] = {1};
    return CreateImageObject(unknown, 1);
}

// A length of 0 also stands for a null image or one of another class, not only for a picture
// without data.
uint32_t CktDocument::GetImageObjectFileLength(CObject* image)
{
    const auto* graphics = dynamic_cast<CktGraphicsImage*>(image);
    return graphics != nullptr ? graphics->GetDataLength() : 0;
}

void CktDocument::LoadImageObjectFromFile(CObject*, CFile*)
{
}

// The type and the flag are ignored; the picture alone decides what is written. An object that is
// not a CktGraphicsImage writes nothing and reports nothing.
void CktDocument::SaveImageObjectToFile(EktImageType, CObject* image, CFile* file, bool)
{
    // The bytes the picture came from are stored as they are.
    auto* graphics = dynamic_cast<CktGraphicsImage*>(image);
    if (graphics == nullptr)
        return;
    if (graphics->HasData())
        graphics->WriteData(file);
    else
        graphics->Write(file);
}

// Both outputs are set to 0 for every image, so the caller's variables are at least defined
// afterwards.
void CktDocument::GetImageObjectSize(CObject*, float& width, float& height)
{
    width = 0;
    height = 0;
}

CObject* CktDocument::GetAlternateImage(CktImage* image, EktImageType& type)
{
    return image != nullptr ? GetAlternateImage(image->GetImageObject(false), type) : nullptr;
}

CObject* CktDocument::GetAlternateImage(CObject* image, EktImageType& type)
{
    // A PNG rendition of a picture that other platforms cannot show.
    auto* graphics = dynamic_cast<CktGraphicsImage*>(image);
    const CString png(kUTTypePNG);
    // A picture in a native format needs no rendition, so null here means either nothing to do or
    // nothing to work from.
    if (graphics == nullptr || graphics->IsNativeFormat())
        return nullptr;
    CktGraphicsImage* rendition = graphics->CreateEncodedCopy(png);
    // The type is written only on success; a caller may read it only when the returned object is
    // not null.
    if (rendition != nullptr)
        type = kImageTypePngImage;
    return rendition;
}

CObject* CktDocument::GetLibraryImageObjectForChecksum(const CktCrc32& checksum)
{
    return m_pImpl->GetLibraryImageObject(checksum);
}

CString CktDocument::GetImageObjectName(CObject*)
{
    return CString();
}

// Two kinds of absence give different answers: without a document group the option counts as off,
// but with a group whose value was never set it counts as on. Both cross-platform commands read
// this once at the start of their run.
bool CktDocument::IsSavingAlternateImages()
{
    CktDocumentGroupProperty* group = GetDocumentGroupProperty();
    if (group == nullptr)
        return false;
    // Absent, the option is on.
    const auto& saving = group->GetCrossPlatformOptionsProperty()->m_saveAlternateImages;
    return saving.IsNull() || saving.GetValue();
}

void CktDocument::InitializeDrivers(CktDataModelObject*, CAtlArray<CktDataModelObjectDriver*>&)
{
}

// Native schemas default to on when the application has no options object, for writing here and
// for reading below.
bool CktDocument::IsNativeSchemasWritingEnabled()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options == nullptr || options->GetEnableNativeSchemasWriting();
}

// Foreign schemas take the opposite default: without an options object they are neither written
// nor read.
bool CktDocument::IsForeignSchemasWritingEnabled()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr && options->IsForeignSchemasWritingEnabled();
}

bool CktDocument::IsNativeSchemasReadingEnabled()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options == nullptr || options->GetEnableNativeSchemasReading();
}

bool CktDocument::IsForeignSchemasReadingEnabled()
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    return options != nullptr && options->IsForeignSchemasReadingEnabled();
}

CObject* CktDocument::GetStockIconImageObjectForIconType(EktIconType type)
{
    return CktStockImages::GetIconTypeImage(type);
}

CObject* CktDocument::GetUnknownCustomIconImageObject()
{
    return nullptr;
}

void CktDocument::PublishEvent(CktEvent* event)
{
    m_pPublisher->Publish(event);
}

// The event lives on the stack and is gone when this returns, so a subscriber must take what it
// needs from it during the call and not keep the pointer.
void CktDocument::PublishObjectEvent(uint32_t id, CObject* object)
{
    CktEvent event(id, object);
    PublishEvent(&event);
}

CktDocumentStorage* CktDocument::GetStorage() const
{
    return m_pImpl->GetStorage();
}

// The old context is not destroyed but set aside, so that ReinstateContext can bring it back
// later. Passing null retires the current context and leaves the document without one.
void CktDocument::SetContext(std::unique_ptr<CktXmlContext> context)
{
    // The old context must be moved away before the assignment below, which would otherwise
    // destroy it.
    if (m_pContext != nullptr)
        m_retiredContexts.push_back(std::move(m_pContext));
    m_pContext = std::move(context);
}

// Looks the context up by address among the retired ones. With C1 current and C2 and C3 retired,
// reinstating C2 makes C2 current, leaves C3 retired and destroys C1. A null pointer, the current
// context or one never retired here changes nothing.
void CktDocument::ReinstateContext(CktXmlContext* context)
{
    auto kept = std::find_if(m_retiredContexts.begin(), m_retiredContexts.end(),
                             [context](const std::unique_ptr<CktXmlContext>& retired) { return retired.get() == context; });
    if (context == nullptr || kept == m_retiredContexts.end())
        return;
    // Holds the replaced context until the method returns, so it is destroyed only after the other
    // one is in place and the list is in order.
    const std::unique_ptr<CktXmlContext> current = std::move(m_pContext);
    m_pContext = std::move(*kept);
    // The move above has left this entry empty; erasing it keeps the list free of null entries.
    m_retiredContexts.erase(kept);
}

// The inner block ends the event's life before the base class is called. A null collection still
// publishes an event, only with no objects in it.
void CktDocument::OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects,
                                      uint32_t viewIndex)
{
    {
        CktSelectionChangedEvent event(selection, viewIndex);
        if (objects != nullptr)
            event.GetUnselectedObjects()->AddTailList(objects);
        PublishEvent(&event);
    }
    CktDataModelHost::OnUnselectedObjects(selection, objects, viewIndex);
}

// The single-object form publishes the same kind of event as the collection form, so subscribers
// need only one way of reading it.
void CktDocument::OnUnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    {
        CktSelectionChangedEvent event(selection, viewIndex);
        event.GetUnselectedObjects()->AddTail(object);
        PublishEvent(&event);
    }
    CktDataModelHost::OnUnselectedObject(selection, object, viewIndex);
}

// Fills the selected list and leaves the unselected one alone; subscribers tell the two cases
// apart by which list has entries.
void CktDocument::OnSelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects,
                                    uint32_t viewIndex)
{
    {
        CktSelectionChangedEvent event(selection, viewIndex);
        if (objects != nullptr)
            event.GetSelectedObjects()->AddTailList(objects);
        PublishEvent(&event);
    }
    CktDataModelHost::OnSelectedObjects(selection, objects, viewIndex);
}

// Like the collection form, this publishes before the base class handles the selection.
void CktDocument::OnSelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex)
{
    {
        CktSelectionChangedEvent event(selection, viewIndex);
        event.GetSelectedObjects()->AddTail(object);
        PublishEvent(&event);
    }
    CktDataModelHost::OnSelectedObject(selection, object, viewIndex);
}

// Marks the layout, then publishes, so a subscriber that asks for the attribute box already finds
// it marked. Find is used instead of GetTopicCache so that a mere value change makes no cache for
// a topic that has none. The event carries the property as its object, which is what the handler
// in CktCrossPlatformManager reads.
void CktDocument::OnValuePropertyModified(CktDataModelValueProperty* property)
{
    // The topic's attribute box is laid out again.
    if (dynamic_cast<CktBusinessDataProperty*>(property) != nullptr || dynamic_cast<CktAttributeBoxBusinessDataProperty*>(property) != nullptr)
        if (auto* topic = dynamic_cast<CktTopic*>(property->GetContainingObject()))
            if (CktTopicCache* cache = CktTopicCache::Find(topic))
                cache->GetBusinessDataCache()->GetAttributeBoxCache()->SetLayoutNeeded(true);
    PublishObjectEvent(kEventValuePropertyModified, property);
    CktDataModelHost::OnValuePropertyModified(property);
}

// The before and after hooks use separate event ids, so a subscriber chooses the moment by its
// subscription; the object carried is the same in both.
void CktDocument::OnBeforeValuePropertyModified(CktDataModelValueProperty* property)
{
    PublishObjectEvent(kEventBeforeValuePropertyModified, property);
    CktDataModelHost::OnBeforeValuePropertyModified(property);
}

void CktDocument::OnObjectRemoved(CktDataModelObject* object)
{
    PublishObjectEvent(kEventObjectRemoved, object);
    CktDataModelHost::OnObjectRemoved(object);
}

void CktDocument::OnBeforeObjectRemoved(CktDataModelObject* object)
{
    PublishObjectEvent(kEventBeforeObjectRemoved, object);
    CktDataModelHost::OnBeforeObjectRemoved(object);
}

void CktDocument::OnObjectAdded(CktDataModelObject* object)
{
    PublishObjectEvent(kEventObjectAdded, object);
    CktDataModelHost::OnObjectAdded(object);
}

void CktDocument::OnBeforeObjectAdded(CktDataModelObject* object)
{
    PublishObjectEvent(kEventBeforeObjectAdded, object);
    CktDataModelHost::OnBeforeObjectAdded(object);
}

// A given property means that a single style value changed, null that the style changed as a
// whole. Either way the event carries the document, so subscribers do not learn which property it
// was.
void CktDocument::OnStyleModified(CktDataModelValueProperty* property)
{
    PublishObjectEvent(property != nullptr ? kEventStyleValueModified : kEventStyleModified, this);
    CktDataModelHost::OnStyleModified(property);
}

// No single object stands for this change, so the event carries the document itself; the same
// holds for the document group below.
void CktDocument::OnMarkersSetGroupModified()
{
    PublishObjectEvent(kEventMarkersSetGroupModified, this);
    CktDataModelHost::OnMarkersSetGroupModified();
}

void CktDocument::OnDocumentGroupModified()
{
    PublishObjectEvent(kEventDocumentGroupModified, this);
    CktDataModelHost::OnDocumentGroupModified();
}

CktHostDocument* CktDocument::GetHostDocument() const
{
    return m_pImpl->GetHostDocument();
}

CktDocumentCommandBinder* CktDocument::GetCommandBinder() const
{
    return m_pImpl->GetCommandBinder();
}

CktCommandStateManager* CktDocument::GetCommandStateManager() const
{
    return m_pImpl->GetCommandStateManager();
}

// The delta methods above all go through here, so commands and their rollback records meet in one
// processor per document.
CktCommandProcessor* CktDocument::GetCommandProcessor() const
{
    return m_pImpl->GetCommandProcessor();
}

CktView* CktDocument::GetActiveView() const
{
    return m_pImpl->GetActiveView();
}

int32_t CktDocument::GetActiveViewIndex() const
{
    return m_pImpl->GetActiveViewIndex();
}

CktView* CktDocument::GetView(uint32_t viewIndex) const
{
    return m_pImpl->GetView(viewIndex);
}

uint32_t CktDocument::GetFreeViewIndex() const
{
    return m_pImpl->GetFreeViewIndex();
}

void CktDocument::AddView(CktDocumentView* view)
{
    m_pImpl->AddView(view);
}

void CktDocument::SetViewAt(CktDocumentView* view, uint32_t viewIndex)
{
    m_pImpl->SetViewAt(view, viewIndex);
}

void CktDocument::RemoveView(CktDocumentView* view)
{
    m_pImpl->RemoveView(view);
}

void CktDocument::SetActiveView(CktDocumentView* view)
{
    m_pImpl->SetActiveView(view);
}

CktTopic* CktDocument::GetCentralTopic() const
{
    return m_pImpl->GetCentralTopic();
}

bool CktDocument::IsMapAttached() const
{
    return m_pImpl->IsMapAttached();
}

void CktDocument::AttachMap(CktMap* map)
{
    m_pImpl->AttachMap(map);
}

void CktDocument::AttachReplacementMap(CktMap* map)
{
    m_pImpl->AttachReplacementMap(map);
}

void CktDocument::DetachMap()
{
    m_pImpl->DetachMap();
}

void CktDocument::SetStyleGroupProperty(CktStyleGroupProperty* styleGroup)
{
    m_pImpl->SetStyleGroupProperty(styleGroup);
}

void CktDocument::AttachStyle(CktStyle* style)
{
    m_pImpl->AttachStyle(style);
}

void CktDocument::SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* group)
{
    m_pImpl->SetMarkersSetGroupProperty(group);
}

void CktDocument::AttachMarkersSet(CktMarkersSet* markersSet)
{
    m_pImpl->AttachMarkersSet(markersSet);
}

CktDocumentGroupProperty* CktDocument::GetDocumentGroupProperty() const
{
    return m_pImpl->GetDocumentGroupProperty();
}

bool CktDocument::IsStyleDocument() const
{
    return m_pImpl->IsStyleDocument();
}

bool CktDocument::IsMapPartDocument() const
{
    return m_pImpl->IsMapPartDocument();
}

bool CktDocument::IsMapTemplateDocument() const
{
    return m_pImpl->IsMapTemplateDocument();
}

bool CktDocument::IsMapDocument() const
{
    return m_pImpl->IsMapDocument();
}

bool CktDocument::IsMarkersSetDocument() const
{
    return m_pImpl->IsMarkersSetDocument();
}

CString CktDocument::GetPath() const
{
    return m_pImpl->GetPath();
}

CString CktDocument::GetFolder() const
{
    return m_pImpl->GetFolder();
}

CString CktDocument::GetTitle() const
{
    return m_pImpl->GetTitle();
}

// Each of these count methods asks the implementation separately. A caller that needs several
// numbers can use GetStatistics, which gathers them in one walk of the registry.
uint32_t CktDocument::GetTopicCount() const
{
    return m_pImpl->GetTopicCount();
}

uint32_t CktDocument::GetRelationshipCount() const
{
    return m_pImpl->GetRelationshipCount();
}

uint32_t CktDocument::GetBoundaryCount() const
{
    return m_pImpl->GetBoundaryCount();
}

uint32_t CktDocument::GetImageCount() const
{
    return m_pImpl->GetImageCount();
}

uint32_t CktDocument::GetNotesCount() const
{
    return m_pImpl->GetNotesCount();
}

uint32_t CktDocument::GetHyperlinkCount() const
{
    return m_pImpl->GetHyperlinkCount();
}

uint32_t CktDocument::GetWordCount() const
{
    return m_pImpl->GetWordCount();
}

// Counts what the object registry holds, matching type maps by address, so an object of any other
// type adds nothing. Three topics, one relationship and one object of another type give topics 3,
// relationships 1 and boundaries 0.
CktDocument::Statistics CktDocument::GetStatistics() const
{
    const CktXmlSchemaTypeMap* topicType = CktTopic::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* relationshipType = CktRelationship::GetThisSchemaTypeMap();
    const CktXmlSchemaTypeMap* boundaryType = CktBoundary::GetThisSchemaTypeMap();
    // No counter is set here, so the struct itself must start them at 0.
    Statistics statistics;
    // What a topic holds may follow its style, which its ancestors decide: each is asked once.
    const CktTopicAncestryScope ancestry;
    const CktObjectRegistry& registry = GetDataModelObjectRegistry();
    // The ancestry scope must stay alive for the whole walk, because the helpers called for each
    // topic may ask about its ancestors.
    registry.ForEach([&](const CktId&, CktDataModelObject* object) {
        const CktXmlSchemaTypeMap* type = object->GetSchemaTypeMap();
        if (type == topicType) {
            auto* topic = static_cast<CktTopic*>(object);
            ++statistics.topics;
            // A topic may hold several of these, so the helpers' results are added up, while the
            // topic itself counts once.
            statistics.images += CktDocumentImpl::ImagesOf(topic);
            statistics.notes += CktDocumentImpl::NotesOf(topic);
            statistics.hyperlinks += CktDocumentImpl::HyperlinksOf(topic);
            statistics.words += CktDocumentImpl::WordsOf(topic);
        } else if (type == relationshipType) {
            ++statistics.relationships;
        } else if (type == boundaryType) {
            ++statistics.boundaries;
        }
    });
    return statistics;
}

// Uses the given view, else the active one, else the first view found in the array. Null comes
// back only if there is no view at all or the view itself finds no topic.
CktTopic* CktDocument::GetFirstVisibleTopic(CktDocumentView* view)
{
    if (view == nullptr)
        view = m_pImpl->GetActiveDocumentView();
    // Slots can be empty. With three slots of which the first is empty, index 0 leaves the view
    // null, index 1 finds one, and the condition then stops the loop before index 2.
    for (uint32_t index = 0; view == nullptr && index < GetViewsArraySize(); ++index)
        view = m_pImpl->GetDocumentView(index);
    return view != nullptr ? view->GetFirstVisibleTopic(GetCentralTopic()) : nullptr;
}

// This and the next getters answer null once the implementation is gone, unlike the plain
// forwarding methods above.
CktClipboard* CktDocument::GetClipboard() const
{
    return m_pImpl != nullptr ? m_pImpl->GetClipboard() : nullptr;
}

CktDocumentTimeStamp* CktDocument::GetTimeStamp() const
{
    return m_pImpl != nullptr ? m_pImpl->GetTimeStamp() : nullptr;
}

CktDocumentCache* CktDocument::GetDocumentCache() const
{
    return m_pImpl != nullptr ? m_pImpl->GetDocumentCache() : nullptr;
}

CktExternalDocumentCache* CktDocument::GetExternalDocumentCache() const
{
    // A document not marked external gets null even though the implementation exists, so callers
    // must test the result.
    return m_external && m_pImpl != nullptr ? m_pImpl->GetExternalDocumentCache() : nullptr;
}

// Gives the topic's cache, making it on first use; only a null topic gives null. The preview mark
// and the layout flag live in this cache, so it has to be the same object at each call.
CktTopicCache* CktDocument::GetTopicCache(CktTopic* topic)
{
    if (topic == nullptr)
        return nullptr;
    CktTopicCache* cache = CktTopicCache::Find(topic);
    if (cache == nullptr) {
        cache = new CktTopicCache(topic);
        // A cache made late has to catch up: if the document's reminder states were already asked
        // for, the new cache starts in that state too. This needs a document cache, and so a live
        // implementation.
        if (GetDocumentCache()->AreReminderStatesAsked())
            cache->SetReminderState(kReminderAsked);
        // Hung on the topic so that Find returns it next time; otherwise each call would make
        // another cache and marks set in an earlier one would be lost.
        topic->SetCacheObject(cache);
    }
    return cache;
}

/*
 * Does the work behind an open document: it holds the map, the table of views, the storage and the
 * caches, and works out titles, counts and missing default styles from them. Events from the
 * document's publisher arrive at one handler, which turns them into the host's modified mark, the
 * central topic flag and the time of the last selection. A map comes in through an attach call and
 * leaves through a detach call that deletes it, each wrapped in the map's own before and after
 * hooks. The storage, the document cache, the default style group and the process-wide list of
 * library pictures wait until they are first asked for.
 */
#include "CktDocumentImpl.h"

#include "CktDeleteOwned.h"
#include "CktDocumentCache.h"
#include "CktDocumentView.h"
#include "CktImageDecodeBudget.h"
#include "CktDocumentStorage.h"

#include "CAtlMap.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBoundary.h"
#include "CktCommandFactory.h"
#include "CktCommandProcessedEvent.h"
#include "CktCommandProcessor.h"
#include "CktCommandStateManager.h"
#include "CktCrc32.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelValueProperty.h"
#include "CktDocument.h"
#include "CktDocumentCommandBinder.h"
#include "CktBeforeDocumentStoredEvent.h"
#include "CktEvent.h"
#include "CktEventIds.h"
#include "CktEventPublisher.h"
#include "CktHostApplication.h"
#include "CktHostDocument.h"
#include "CktHyperlinkProperty.h"
#include "CktImageProperty.h"
#include "CktInkGroupProperty.h"
#include "CktNotesGroupProperty.h"
#include "CktInkRecognitionResultProperty.h"
#include "CktMap.h"
#include "CktMarkersSet.h"
#include "CktPathUtilities.h"
#include "CktRedoCommand.h"
#include "CktRelationship.h"
#include "CktStringUtilities.h"
#include "CktStyle.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicAncestryScope.h"
#include "CktTopicAtLevelDefaultsGroupProperty.h"
#include "CktTopicDefaultsGroupProperty.h"
#include "CktUndoCommand.h"
#include "CktTopicProperty.h"
#include "CktDocumentTimeStamp.h"
#include "CktXmlException.h"
#include "EktDataModelVerification.h"
#include "TlXmlConstants.h"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

IMPLEMENT_RUNTIME_CLASS(CktDocumentImpl, CObject)

namespace CktDocumentImplSupport {

// The events the implementation follows, in order of subscription.
const uint32_t kFollowedEvents[] = {kEventValuePropertyModified, kEventSelectionChanged, kEventObjectAdded,
                                    kEventObjectRemoved, kEventBeforeObjectRemoved, kEventStyleValueModified,
                                    kEventStyleModified, kEventMarkersSetGroupModified, kEventDocumentGroupModified,
                                    kEventBeforeDocumentStored, kEventCommandProcessed};

// One slot for the whole process, not one for each document. While it is null, the handler skips
// the preview step before a store.
CktDocumentImpl::PreviewUpdater s_previewUpdater = nullptr;

// A line of 1024 bytes or more is cut to 1023 before it is split into columns.
constexpr size_t kChecksumLineLimit = 1024;
// This is 67,108,864 bytes. A picture of exactly that size still loads, and the limit keeps the
// later cast of the size to 32 bits exact.
constexpr std::streamoff kLibraryImageSizeLimit = 64 * 1024 * 1024;

// The relative paths of the image library's pictures by checksum; read once per process.
struct LibraryChecksums {
    bool loaded = false;
    CAtlMap<CktCrc32, CString> paths;
};

// The object is allocated once and never deleted, so no destructor runs on it at process exit and
// it stays usable during static destruction.
LibraryChecksums& TheLibraryChecksums()
{
    static LibraryChecksums* checksums = new LibraryChecksums;
    return *checksums;
}

// A path that stays inside the folder it is joined to: relative, without "." or ".." parts.
bool IsInsidePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\')
        return false;
    size_t start = 0;
    while (start <= path.size()) {
        // Both separators end a part, whatever the platform. In "a/.." the parts are "a" and "..",
        // and the second refuses the path; only whole parts are compared, so "a..b" passes.
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == ".." || part == ".")
            return false;
        start = end + 1;
    }
    return true;
}

// The number in the text, in the base; false unless the whole text is one.
bool ParseNumber(const std::string& text, int base, unsigned long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtoul reports overflow through errno and leaves errno alone on success, so an old value
    // must be wiped first or a good number would be refused.
    errno = 0;
    value = std::strtoul(text.c_str(), &end, base);
    // The end pointer stops at the first character that is no digit in the base: "12x" in base 10
    // leaves it at the x, and the text is refused.
    return errno == 0 && end != nullptr && *end == '\0';
}

// Splits a line at its first three tabs. The first column is ignored; then come the checksum in
// hexadecimal, the length in decimal and the relative path. With the columns sun, 1F, 2048 and
// Sky/sun.png, the key is made from 31 and 2048 and the value is Sky/sun.png. A line that does not
// fit is skipped without ending the read, and a list that cannot be opened adds nothing.
void LoadLibraryChecksums(LibraryChecksums& checksums, const std::string& listPath)
{
    std::ifstream list(listPath, std::ios::binary);
    std::string line;
    while (std::getline(list, line)) {
        // Only the first bytes of a line count, as the list was always read.
        if (line.size() >= kChecksumLineLimit)
            line.resize(kChecksumLineLimit - 1);
        // getline removes only the line feed, so a list with CR LF line ends would otherwise leave
        // a carriage return at the end of the path.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t first = line.find('\t');
        // A failed search is carried on as npos instead of being searched from: npos + 1 wraps to
        // 0, and the next search would begin again at the start of the line.
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        const size_t third = second == std::string::npos ? second : line.find('\t', second + 1);
        if (third == std::string::npos)
            continue;
        unsigned long crc = 0;
        unsigned long length = 0;
        if (!ParseNumber(line.substr(first + 1, second - first - 1), 16, crc)
            || !ParseNumber(line.substr(second + 1, third - second - 1), 10, length))
            continue;
        const std::string relative = line.substr(third + 1);
        if (!IsInsidePath(relative))
            continue;
        // A later line with an equal key replaces the path of the earlier one.
        checksums.paths.SetAt(CktCrc32::FromStoredValues(static_cast<uint32_t>(crc), static_cast<uint32_t>(length)),
                              CString(relative.c_str()));
    }
}

}  // namespace CktDocumentImplSupport

// The document's publisher must exist before this runs, because subscribing comes first. The
// helpers are made after that, which is why the handler tests the processor for null before using
// it.
CktDocumentImpl::CktDocumentImpl(CktDocument* document, CktHostDocument* hostDocument)
    : m_pDocument(document), m_pHostDocument(hostDocument), m_imageDecodeBudget(std::make_shared<CktImageDecodeBudget>())
{
    for (uint32_t id : CktDocumentImplSupport::kFollowedEvents)
        m_pDocument->GetEventPublisher()->Subscribe(this, &CktDocumentImpl::OnEvent, id);
    m_pBinder = std::make_unique<CktDocumentCommandBinder>(document);
    m_pStateManager = std::make_unique<CktCommandStateManager>(document);
    m_pProcessor = std::make_unique<CktCommandProcessor>(document);
    m_pTimeStamp = std::make_unique<CktDocumentTimeStamp>(document);
}

// Unsubscribing comes first, so nothing that the teardown changes can reach the handler of a
// half-destroyed object. The map is detached while the processor, the state manager and the binder
// still exist, and the document pointer is cleared only after all of them are gone. The views are
// not owned: their table is emptied, and the views themselves are left alone.
CktDocumentImpl::~CktDocumentImpl()
{
    m_pDocument->GetEventPublisher()->Unsubscribe(this, &CktDocumentImpl::OnEvent);
    CktDeleteOwned(m_pStorage);
    CktDeleteOwned(m_pTimeStamp);
    CktDeleteOwned(m_pDocumentCache);
    if (m_pMap != nullptr)
        DetachMap();
    if (m_pDefaultStyleGroup != nullptr)
        m_pDefaultStyleGroup->Delete();
    m_pDefaultStyleGroup = nullptr;
    m_clipboard.reset();
    CktDeleteOwned(m_pProcessor);
    CktDeleteOwned(m_pStateManager);
    CktDeleteOwned(m_pBinder);
    m_pDocument = nullptr;
    m_pHostDocument = nullptr;
    m_views.clear();
}

void CktDocumentImpl::SetPreviewUpdater(PreviewUpdater updater)
{
    CktDocumentImplSupport::s_previewUpdater = updater;
}

void CktDocumentImpl::OnEvent(CktEvent* event, void* context)
{
    // The context is the pointer that the constructor passed to Subscribe, so it has to be a
    // CktDocumentImpl and nothing else.
    static_cast<CktDocumentImpl*>(context)->HandleEvent(event);
}

void CktDocumentImpl::MarkModified(bool modified)
{
    if (m_pHostDocument != nullptr)
        m_pHostDocument->SetModified(modified);
}

namespace CktDocumentImplSupport {

// Objects entering and leaving the map are mostly topics: their exact type answers before the cast.
CktTopic* AsTopic(CObject* object)
{
    // typeid on a dereferenced pointer needs an object, hence the null test. A class derived from
    // CktTopic fails the exact match and is still found by the cast below, which turns null into
    // null.
    if (object != nullptr && typeid(*object) == typeid(CktTopic))
        return static_cast<CktTopic*>(object);
    return dynamic_cast<CktTopic*>(object);
}

}  // namespace CktDocumentImplSupport

void CktDocumentImpl::HandleEvent(CktEvent* event)
{
    CObject* object = event->GetObject();
    switch (event->GetId()) {
    case kEventBeforeDocumentStored: {
        auto* stored = dynamic_cast<CktBeforeDocumentStoredEvent*>(event);
        if (stored == nullptr || CktDocumentImplSupport::s_previewUpdater == nullptr)
            return;
        // The type being written, as the storage settles it.
        auto type = static_cast<EktDocumentType>(stored->GetWriteParameter());
        if (type == kDocumentTypeRaw)
            type = m_pDocument->GetStorage()->GetDocumentType();
        // This test has to follow the one above, since the storage may itself answer that it has
        // no type. A raw write with no type in the storage and the first flag set ends as
        // kDocumentTypeMapRaw; without the flag the updater is given kDocumentTypeNone.
        if (type == kDocumentTypeNone && stored->GetFirstFlag())
            type = kDocumentTypeMapRaw;
        CktDocumentImplSupport::s_previewUpdater(m_pDocument, type);
        return;
    }
    case kEventCommandProcessed: {
        // An undo or redo that comes back to the saved state leaves the map unchanged.
        auto* processed = static_cast<CktCommandProcessedEvent*>(event);
        CktCommand* command = processed->GetCommand();
        // Interim commands are passed over, and so is any command that does not leave the
        // processor at its saved place.
        if (processed->IsInterim() || command == nullptr || m_pProcessor == nullptr || !m_pProcessor->IsAtSavedPlace())
            return;
        // Only undo and redo may clear the mark. Another command that ends at the saved place
        // leaves the mark as it is.
        if (m_pHostDocument != nullptr && m_pHostDocument->IsEdited() &&
            (command->IsKindOf(&CktUndoCommand::classCktUndoCommand) || command->IsKindOf(&CktRedoCommand::classCktRedoCommand)))
            MarkModified(false);
        return;
    }
    case kEventValuePropertyModified: {
        auto* property = dynamic_cast<CktDataModelValueProperty*>(object);
        // Reflector properties stop here, so a change to one never marks the document modified.
        if (property == nullptr || property->IsReflector())
            return;
        // Not every property counts as a change to the document; the property itself decides
        // through IsModifyingDocument.
        if (m_pHostDocument != nullptr && property->IsModifyingDocument())
            MarkModified(true);
        // Business-data caches are rebuilt here once the business-data display exists.
        break;
    }
    case kEventSelectionChanged:
        // Wall-clock time in milliseconds since the epoch. A new selection does not mark the
        // document modified.
        m_selectionTime = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        break;
    case kEventObjectAdded: {
        MarkModified(true);
        CktTopic* topic = CktDocumentImplSupport::AsTopic(object);
        // The topic kind is a set of bits, so the root bit is tested with a mask and may stand
        // beside others. The flag lets GetTitle skip the search for a central topic when there is
        // none.
        if (topic != nullptr && (topic->GetTopicKind() & TopicKindRoot) != 0)
            m_centralTopic = true;
        break;
    }
    case kEventBeforeObjectRemoved: {
        CktTopic* topic = CktDocumentImplSupport::AsTopic(object);
        // The flag falls before the root topic leaves the tree, so a title asked for during the
        // removal does not touch that topic. The modified mark waits for the removed event that is
        // handled below.
        if (topic != nullptr && (topic->GetTopicKind() & TopicKindRoot) != 0)
            m_centralTopic = false;
        break;
    }
    case kEventObjectRemoved:
    case kEventStyleValueModified:
    case kEventStyleModified:
    case kEventMarkersSetGroupModified:
    case kEventDocumentGroupModified:
        MarkModified(true);
        break;
    default:
        break;
    }
}

// Views.

CktView* CktDocumentImpl::GetView(uint32_t viewIndex) const
{
    CktDocumentView* view = GetDocumentView(viewIndex);
    return view != nullptr ? view->GetView() : nullptr;
}

CktDocumentView* CktDocumentImpl::GetDocumentView(uint32_t viewIndex) const
{
    return viewIndex < m_views.size() ? m_views[viewIndex] : nullptr;
}

bool CktDocumentImpl::IsValidView(uint32_t viewIndex) const
{
    return viewIndex < m_views.size() && m_views[viewIndex] != nullptr;
}

// Emptied slots are used again before the table grows. With the slots A, null, C the answer is 1;
// with A, B, C it is 3, one past the end, and SetViewAt then makes the room.
uint32_t CktDocumentImpl::GetFreeViewIndex() const
{
    for (size_t index = 0; index < m_views.size(); ++index) {
        if (m_views[index] == nullptr)
            return static_cast<uint32_t>(index);
    }
    return static_cast<uint32_t>(m_views.size());
}

void CktDocumentImpl::AddView(CktDocumentView* view)
{
    SetViewAt(view, GetFreeViewIndex());
}

void CktDocumentImpl::SetViewAt(CktDocumentView* view, uint32_t viewIndex)
{
    // Slots skipped by a high index are filled with null: index 3 in a table of one view gives
    // four slots, with 1 and 2 empty. This is why readers of the table must expect null.
    if (viewIndex >= m_views.size())
        m_views.resize(static_cast<size_t>(viewIndex) + 1, nullptr);
    m_views[viewIndex] = view;
    if (view != nullptr)
        view->SetViewIndex(viewIndex);
}

CktView* CktDocumentImpl::GetActiveView() const
{
    // A negative index means that no view is active, and it must be tested before the cast to
    // unsigned.
    return m_activeViewIndex < 0 ? nullptr : GetView(static_cast<uint32_t>(m_activeViewIndex));
}

CktDocumentView* CktDocumentImpl::GetActiveDocumentView() const
{
    return m_activeViewIndex < 0 ? nullptr : GetDocumentView(static_cast<uint32_t>(m_activeViewIndex));
}

// A null view is ignored, so this cannot be used to clear the active view. The event goes out only
// when the index changes, but the application is told on every call, since another document may
// have been active in between.
void CktDocumentImpl::SetActiveView(CktDocumentView* view)
{
    if (view == nullptr)
        return;
    const auto index = static_cast<int32_t>(view->GetViewIndex());
    if (index != m_activeViewIndex) {
        m_activeViewIndex = index;
        CktEvent changed(kEventActiveViewChanged, view);
        m_pDocument->PublishEvent(&changed);
    }
    CktApplication* application = CktApplication::GetApplication();
    for (uint32_t i = 0; i < application->GetDocumentCount(); ++i) {
        // The application is given the document only if it has it in its own list.
        if (application->GetDocument(i) == m_pDocument) {
            application->SetActiveDocument(m_pDocument);
            break;
        }
    }
}

void CktDocumentImpl::RemoveView(CktDocumentView* view)
{
    if (view == nullptr)
        return;
    const uint32_t index = view->GetViewIndex();
    // The slot is cleared only if it still holds this view, as SetViewAt may have put another one
    // there. Slots are never erased, because that would shift the indexes the other views have
    // stored.
    if (index < m_views.size() && m_views[index] == view)
        m_views[index] = nullptr;
    if (static_cast<int32_t>(index) == m_activeViewIndex)
        m_activeViewIndex = -1;
    // Runs after the slot is emptied, so the table no longer holds the view when the unused view
    // groups are cleaned up.
    m_pDocument->CleanUnusedViewGroupProperties();
}

// Map.

CktTopic* CktDocumentImpl::GetCentralTopic() const
{
    if (m_pMap == nullptr || m_pMap->GetTopicProperty() == nullptr)
        return nullptr;
    return m_pMap->GetTopicProperty()->FindTopic();
}

// The map must not be null. Its first hook runs while GetMap does not yet give this map, the
// second once it does. An earlier map is overwritten here and not deleted, so it has to be
// detached before this call. The central topic flag is then taken from the map itself.
void CktDocumentImpl::AttachMapInternal(CktMap* map)
{
    map->BeforeDocumentInitialize();
    m_pMap = map;
    map->AfterDocumentInitialize();
    m_centralTopic = GetCentralTopic() != nullptr;
}

void CktDocumentImpl::AttachMap(CktMap* map)
{
    AttachMapInternal(map);
    // The clipboard is made once and kept when later maps are attached. Without a command factory
    // it stays null, and the next attach tries again.
    if (m_clipboard == nullptr && CktCommandFactory::Get() != nullptr)
        m_clipboard = CktCommandFactory::Get()->CreateClipboard(m_pDocument);
    // Comes last, so that it also clears marks set by events during the attach.
    MarkModified(false);
}

void CktDocumentImpl::AttachReplacementMap(CktMap* map)
{
    AttachMapInternal(map);
    // A replacement counts as an edit, unlike a first map, so the document is left modified.
    MarkModified(true);
}

// The mirror of attaching: the first hook still finds the map in place, the second finds it gone,
// and only then is it deleted. The implementation therefore owns the map it was given. Without a
// map the call does nothing.
void CktDocumentImpl::DetachMap()
{
    CktMap* map = m_pMap;
    if (map == nullptr)
        return;
    map->BeforeDocumentUninitialize();
    m_pMap = nullptr;
    map->AfterDocumentUninitialize();
    m_centralTopic = false;
    map->Delete();
}

CktDocumentGroupProperty* CktDocumentImpl::GetDocumentGroupProperty() const
{
    return m_pMap != nullptr ? m_pMap->GetDocumentGroupProperty() : nullptr;
}

// Styles and markers.

CktStyleGroupProperty* CktDocumentImpl::GetDefaultStyleGroupProperty()
{
    // A group read once is kept for the life of the implementation. Without a context the call
    // returns null and a later call tries again.
    if (m_pDefaultStyleGroup != nullptr || m_pDocument->GetContext() == nullptr)
        return m_pDefaultStyleGroup;
    // Declared outside the try block so that what was read is deleted on each path, also when it
    // is no style or when Verify throws.
    CktXmlElement* read = nullptr;
    try {
        read = CktXmlElement::ReadFromResource(m_pDocument->GetContext(), CString(u"DefaultStyle"),
                                               CString(XmlUtf8Encoding), SchemaValidationFullChecking, nullptr);
        auto* style = dynamic_cast<CktStyle*>(read);
        if (style != nullptr) {
            style->Verify(kDataModelVerificationClipRead);
            // The group is detached from the style because the style is deleted below while the
            // group is kept. After a failure the field stays null, so the next call reads the
            // resource again.
            m_pDefaultStyleGroup = style->DetachStyleGroupProperty();
        }
    } catch (...) {
        m_pDefaultStyleGroup = nullptr;
    }
    if (read != nullptr)
        read->Delete();
    return m_pDefaultStyleGroup;
}

void CktDocumentImpl::SetStyleGroupProperty(CktStyleGroupProperty* styleGroup)
{
    // The gaps are filled before the map receives the group, so the map is never handed one that
    // still waits for the merge. A null group is passed on as it is.
    if (styleGroup != nullptr)
        MergeMissingDefaults(styleGroup);
    if (m_pMap != nullptr)
        m_pMap->SetStyleGroupProperty(styleGroup);
}

void CktDocumentImpl::MergeMissingDefaults(CktStyleGroupProperty* styleGroup)
{
    // Testing first spares the reading of the default style resource when the group has its own
    // defaults for all four kinds.
    if (!HasAllTopicDefaults(styleGroup))
        CopyMissingTopicDefaults(styleGroup, GetDefaultStyleGroupProperty());
}

namespace CktDocumentImplStyles {

// The topic defaults groups of each kind with their sub-topic groups, in the order they are
// filled in: root, callout, label, org chart.
struct Kind {
    // Member pointers let one loop serve every kind. The get and getLevel functions may return
    // null for a group that is absent.
    CktTopicDefaultsGroupProperty* (CktStyleGroupProperty::*get)() const;
    void (CktStyleGroupProperty::*attach)(CktTopicDefaultsGroupProperty*);
    CktTopicAtLevelDefaultsGroupProperty* (CktStyleGroupProperty::*getLevel)(uint32_t) const;
    void (CktStyleGroupProperty::*attachLevel)(CktTopicAtLevelDefaultsGroupProperty*, uint32_t);
};
// Both the completeness test and the copying run over this table, so a kind added here is covered
// by both.
const Kind kinds[] = {
    {&CktStyleGroupProperty::GetRootTopicDefaultsGroupProperty, &CktStyleGroupProperty::AttachRootTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::GetRootSubTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachRootSubTopicDefaultsGroupProperty},
    {&CktStyleGroupProperty::GetCalloutTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachCalloutTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::GetCalloutSubTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachCalloutSubTopicDefaultsGroupProperty},
    {&CktStyleGroupProperty::GetLabelTopicDefaultsGroupProperty, &CktStyleGroupProperty::AttachLabelTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::GetLabelSubTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachLabelSubTopicDefaultsGroupProperty},
    {&CktStyleGroupProperty::GetOrgChartTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachOrgChartTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::GetOrgChartSubTopicDefaultsGroupProperty,
     &CktStyleGroupProperty::AttachOrgChartSubTopicDefaultsGroupProperty},
};
}  // namespace CktDocumentImplStyles

// Only the main group of each kind is looked at. A style with a root group but no root sub-topic
// groups still has its root defaults as far as this test goes.
bool CktDocumentImpl::HasAllTopicDefaults(CktStyleGroupProperty* styleGroup)
{
    bool complete = true;
    for (const CktDocumentImplStyles::Kind& kind : CktDocumentImplStyles::kinds)
        complete = complete && (styleGroup->*kind.get)() != nullptr;
    return complete;
}

void CktDocumentImpl::CopyMissingTopicDefaults(CktStyleGroupProperty* styleGroup, CktStyleGroupProperty* defaults)
{
    using CktDocumentImplStyles::Kind;
    using CktDocumentImplStyles::kinds;
    // The last level is included, so levels 0 to 4 are copied, five in all.
    constexpr uint32_t kLastMergedLevel = 4;
    if (defaults == nullptr)
        return;
    for (const Kind& kind : kinds) {
        CktTopicDefaultsGroupProperty* source = (defaults->*kind.get)();
        // A kind the style already has is left untouched, with its levels. If the style has root
        // and label groups, only callout and org chart are copied, and only where the defaults
        // hold them.
        if ((styleGroup->*kind.get)() != nullptr || source == nullptr)
            continue;
        (styleGroup->*kind.attach)(static_cast<CktTopicDefaultsGroupProperty*>(source->Clone()));
        // Clones are attached because the default group is cached and serves later merges too;
        // handing over its own parts would take them away from the next style.
        for (uint32_t level = 0; level <= kLastMergedLevel; ++level) {
            if (CktTopicAtLevelDefaultsGroupProperty* levelSource = (defaults->*kind.getLevel)(level))
                (styleGroup->*kind.attachLevel)(static_cast<CktTopicAtLevelDefaultsGroupProperty*>(levelSource->Clone()),
                                                level);
        }
    }
}

// The group moves out of the style and into the map. The style object is not deleted here and
// stays with the caller.
void CktDocumentImpl::AttachStyle(CktStyle* style)
{
    SetStyleGroupProperty(style->DetachStyleGroupProperty());
}

void CktDocumentImpl::SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* group)
{
    if (m_pMap != nullptr)
        m_pMap->SetMarkersSetGroupProperty(group);
}

void CktDocumentImpl::AttachMarkersSet(CktMarkersSet* markersSet)
{
    SetMarkersSetGroupProperty(markersSet->DetachMarkersSetGroupProperty());
}

// Kinds, paths and title.

bool CktDocumentImpl::IsMapDocument() const
{
    // Each kind of document has an archive form and a raw form, and both count. Templates and map
    // parts have types of their own and are not maps in this sense.
    return m_documentType == kDocumentTypeMapArchive || m_documentType == kDocumentTypeMapRaw;
}

bool CktDocumentImpl::IsMapTemplateDocument() const
{
    return m_documentType == kDocumentTypeMapTemplateArchive || m_documentType == kDocumentTypeMapTemplateRaw;
}

bool CktDocumentImpl::IsMapPartDocument() const
{
    return m_documentType == kDocumentTypeMapPartArchive || m_documentType == kDocumentTypeMapPartRaw;
}

bool CktDocumentImpl::IsStyleDocument() const
{
    return m_documentType == kDocumentTypeStyleArchive || m_documentType == kDocumentTypeStyleRaw;
}

bool CktDocumentImpl::IsMarkersSetDocument() const
{
    return m_documentType == kDocumentTypeMarkersSetArchive || m_documentType == kDocumentTypeMarkersSetRaw;
}

CString CktDocumentImpl::GetPath() const
{
    // A host document has the last word even when its path is empty; the storage is asked only
    // when there is no host, and it is not created for the question.
    if (m_pHostDocument != nullptr)
        return m_pHostDocument->GetFilePath();
    return m_pStorage != nullptr ? m_pStorage->GetDocumentPath() : CString();
}

CktDocumentStorage* CktDocumentImpl::GetStorage()
{
    if (m_pStorage == nullptr) {
        CktApplicationOptions* options = CktApplication::GetOptions();
        // Without application options the storage is given an empty version string.
        m_pStorage = std::make_unique<CktDocumentStorage>(m_pDocument, options != nullptr ? options->GetBundleVersion() : CString());
    }
    return m_pStorage.get();
}

CString CktDocumentImpl::GetFolder() const
{
    CString folder = CktPathUtilities::PathFromFilename(GetPath());
    // A document whose path has no folder part gets the document directory from the options, or an
    // empty string when there are no options.
    if (folder.IsEmpty()) {
        if (CktApplicationOptions* options = CktApplication::GetOptions())
            folder = options->GetDocumentDirectory();
    }
    return folder;
}

// With the filename option on, the title is the file name, or the host's display name while there
// is no path. Otherwise it is the central topic's text, then the display name, and empty if there
// is no host either.
CString CktDocumentImpl::GetTitle() const
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options != nullptr && options->GetTabShowFilename()) {
        const CString path = GetPath();
        if (!path.IsEmpty())
            return CktPathUtilities::FileWithExtensionFromFilename(path);
        return m_pHostDocument != nullptr ? m_pHostDocument->GetDisplayName() : CString();
    }
    CString title;
    CktTopic* central = m_centralTopic ? GetCentralTopic() : nullptr;
    if (central != nullptr) {
        CktInkRecognitionResultProperty* ink = central->GetInkGroupProperty()->GetInkRecognitionResultProperty();
        CktTextProperty* text = central->GetTextProperty();
        // The topic's text serves only if it is the topic's own and there is no recognized ink
        // text; in other cases the title stays empty and falls through to the display name.
        if (ink->m_plainText.IsNull() && text->HasOwnPlainText())
            title = text->GetPlainText();
    }
    if (title.IsEmpty() && m_pHostDocument != nullptr)
        title = m_pHostDocument->GetDisplayName();
    return title;
}

// Statistics.

uint32_t CktDocumentImpl::CountObjectsOfType(const void* typeMap) const
{
    // The argument must come from a GetThisSchemaTypeMap function, since the cast from void is
    // unchecked. The collection belongs to this call and is deleted with the pointer.
    const std::unique_ptr<CktDataModelObjectCollection> objects(
        m_pDocument->CreateDataModelObjectCollectionOfType(static_cast<const CktXmlSchemaTypeMap*>(typeMap)));
    return static_cast<uint32_t>(objects->GetCount());
}

uint32_t CktDocumentImpl::GetTopicCount() const
{
    return CountObjectsOfType(CktTopic::GetThisSchemaTypeMap());
}

uint32_t CktDocumentImpl::GetRelationshipCount() const
{
    return CountObjectsOfType(CktRelationship::GetThisSchemaTypeMap());
}

uint32_t CktDocumentImpl::GetBoundaryCount() const
{
    return CountObjectsOfType(CktBoundary::GetThisSchemaTypeMap());
}

// Adds up what the given function returns for each topic. The image, note and hyperlink functions
// return 0 or 1, so those sums are numbers of topics; the word function may add more. The cast in
// the loop relies on the collection being limited to the topic type.
uint32_t CktDocumentImpl::SumOverTopics(uint32_t (*count)(CktTopic* topic)) const
{
    const std::unique_ptr<CktDataModelObjectCollection> topics(
        m_pDocument->CreateDataModelObjectCollectionOfType(CktTopic::GetThisSchemaTypeMap()));
    // What a topic holds may follow its style, which its ancestors decide: each is asked once.
    const CktTopicAncestryScope ancestry;
    uint32_t sum = 0;
    for (POSITION pos = topics->GetHeadPosition(); pos != nullptr;)
        sum += count(static_cast<CktTopic*>(topics->GetNext(pos)));
    return sum;
}

uint32_t CktDocumentImpl::GetImageCount() const
{
    return SumOverTopics(&CktDocumentImpl::ImagesOf);
}

uint32_t CktDocumentImpl::GetNotesCount() const
{
    return SumOverTopics(&CktDocumentImpl::NotesOf);
}

uint32_t CktDocumentImpl::GetHyperlinkCount() const
{
    return SumOverTopics(&CktDocumentImpl::HyperlinksOf);
}

uint32_t CktDocumentImpl::GetWordCount() const
{
    return SumOverTopics(&CktDocumentImpl::WordsOf);
}

uint32_t CktDocumentImpl::ImagesOf(CktTopic* topic)
{
    const CktImageProperty* image = topic->FindImageProperty();
    // A topic can have the property without an image in it, so both are tested.
    return image != nullptr && image->GetImage() != nullptr ? 1 : 0;
}

uint32_t CktDocumentImpl::NotesOf(CktTopic* topic)
{
    const CktNotesGroupProperty* notes = topic->FindNotesGroupProperty();
    return notes != nullptr && !notes->IsNotesEmpty() ? 1 : 0;
}

uint32_t CktDocumentImpl::HyperlinksOf(CktTopic* topic)
{
    const CktHyperlinkProperty* hyperlink = topic->FindHyperlinkProperty();
    // The address must be set and also not empty; a topic adds at most one.
    return hyperlink != nullptr && !hyperlink->m_url.IsNull() && !hyperlink->m_url.GetValue().IsEmpty() ? 1 : 0;
}

uint32_t CktDocumentImpl::WordsOf(CktTopic* topic)
{
    // Blank text is answered first because the count starts at one. After that each space
    // character adds one, so "plan the trip" has two spaces and gives 3. Other white space does
    // not add to the count.
    const CString text = topic->GetTextProperty()->GetPlainText();
    if (CktStringUtilities::IsBlank(text))
        return 0;
    uint32_t words = 1;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == u' ')
            ++words;
    }
    return words;
}

// The image library.

CObject* CktDocumentImpl::GetLibraryImageObject(const CktCrc32& checksum)
{
    CktApplicationOptions* options = CktApplication::GetOptions();
    if (options == nullptr)
        return nullptr;
    const std::string folder = options->GetImagesDirectory().GetUTF8();
    auto& checksums = CktDocumentImplSupport::TheLibraryChecksums();
    if (!checksums.loaded) {
        // Set before the read, so a missing or faulty list is tried once per process and not again
        // at each request.
        checksums.loaded = true;
        CktDocumentImplSupport::LoadLibraryChecksums(checksums, folder + "/ImageLibraryChecksums.txt");
    }
    CString relative;
    if (!checksums.paths.Lookup(checksum, relative))
        return nullptr;
    // Links inside the folder must not lead out of it either.
    char resolvedFolder[PATH_MAX];
    char resolvedPicture[PATH_MAX];
    const std::string picture = folder + "/" + relative.GetUTF8();
    // realpath also fails for a file that does not exist, so a listed picture that is absent ends
    // here.
    if (::realpath(folder.c_str(), resolvedFolder) == nullptr || ::realpath(picture.c_str(), resolvedPicture) == nullptr)
        return nullptr;
    // The closing slash keeps a sibling folder from matching: with the folder /lib/Images, the
    // file /lib/Images2/a.png shares the bare prefix but not the one with the slash.
    const std::string root = std::string(resolvedFolder) + "/";
    if (std::string(resolvedPicture).compare(0, root.size(), root) != 0)
        return nullptr;
    std::ifstream file(resolvedPicture, std::ios::binary | std::ios::ate);
    // The file is opened at its end, so the position is its size; a failed open gives -1 and is
    // refused with empty files below. The read position must go back to 0 before the bytes are
    // read.
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size <= 0 || size > CktDocumentImplSupport::kLibraryImageSizeLimit)
        return nullptr;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return nullptr;
    return m_pDocument->CreateImageObject(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

CktDocumentCache* CktDocumentImpl::GetDocumentCache()
{
    if (m_pDocumentCache == nullptr)
        m_pDocumentCache = std::make_unique<CktDocumentCache>(m_pDocument);
    return m_pDocumentCache.get();
}

CktExternalDocumentCache* CktDocumentImpl::GetExternalDocumentCache()
{
    // Asking for the external cache also makes the document cache if it is not there yet.
    return GetDocumentCache()->GetExternalDocumentCache();
}

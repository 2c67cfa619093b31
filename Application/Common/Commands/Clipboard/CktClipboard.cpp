/*
 * Carries map objects from a document to the pasteboard, a drag or a private file, and from a read
 * clip back into a document. On a copy, objects are cloned into m_pClip between BeginCopy and
 * EndCopy; the outermost EndCopy runs Commit, which writes the clip as a CktClipStream, adds link,
 * RTF, text and picture flavours and hands over to Flush. On a paste, the work between BeginPaste
 * and EndPaste empties m_pClip, or the link, RTF and text members, into the destination.
 * m_parentMap names what was copied, m_renewalMap the ids changed while copying and m_insertionMap
 * those changed while pasting, by which relationships find their ends again.
 */
#include "CktClipboard.h"
#include "CktClipboardSupport.h"
#include "CktClipboardOutline.h"

#include "AppKit/TlAttributedString.h"
#include "CMemFile.h"
#include "CktAppDataModelUtilities.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktAttributedStringFactory.h"
#include "CktBoundary.h"
#include "CktBoundaryProperty.h"
#include "CktSummaryTopicProperty.h"
#include "CktCalloutFloatingTopicShapeProperty.h"
#include "CktLabelFloatingTopicShapeProperty.h"
#include "CktSubTopicShapeProperty.h"
#include "CktCharFormatArray.h"
#include "CktColorCommand.h"
#include "CktFillColorMarker.h"
#include "CktFillColorProperty.h"
#include "CktIconMarker.h"
#include "CktInsertIconCommand.h"
#include "CktInsertTextLabelCommand.h"
#include "CktMarker.h"
#include "CktNameProperty.h"
#include "CktTaskCategoryMarker.h"
#include "CktTaskCommand.h"
#include "CktTaskPercentageMarker.h"
#include "CktTaskPercentageProperty.h"
#include "CktTaskPriorityMarker.h"
#include "CktTaskPriorityProperty.h"
#include "CktTaskResourceMarker.h"
#include "CktTextColorMarker.h"
#include "CktTextColorProperty.h"
#include "CktTextCommand.h"
#include "CktTextLabelMarker.h"
#include "CktClipStream.h"
#include "CktClipboardGraphicsRenderer.h"
#include "CktClipboardPreviewRenderer.h"
#include "CktClipboardEvent.h"
#include "CktDataModelClip.h"
#include "CktDataModelClipObject.h"
#include "CktDataModelObjectCollection.h"
#include "CktDataModelObjectReference.h"
#include "CktDataModelObjectsProperty.h"
#include "CktDataModelPropertyReference.h"
#include "CktDataObject.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktDocumentStorage.h"
#include "CktBackgroundImageDataProperty.h"
#include "CktBookmarkHyperlink.h"
#include "CktFilePathHyperlink.h"
#include "CktURLHyperlink.h"
#include "CktFileURL.h"
#include "CktPathUtilities.h"
#include "CktBookmarkProperty.h"
#include "CktFileNameBlock.h"
#include "CktHyperlink.h"
#include "CktHyperlinkProperty.h"
#include "SECFileSystem.h"
#include "CktFloatRect.h"
#include "CktMap.h"
#include "CktMapMarkerCommand.h"
#include "CktRelationship.h"
#include "CktRelationshipCollection.h"
#include "CktRelationshipsProperty.h"
#include "CktStringUtilities.h"
#include "CktStyleGroupProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicProperty.h"
#include "CktTopicsProperty.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktImageProperty.h"
#include "CktImageSizeProperty.h"
#include "CktInkSketch.h"
#include "CktInkSketchProperty.h"
#include "CktXmlByteArray.h"
#include "CktSubTopicsProperty.h"
#include "CktFloatingTopicsProperty.h"
#include "CktView.h"
#include "CktXmlElement.h"
#include "CktXmlName.h"
#include "TlXmlConstants.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace CktClipboardSupport {

// Clipboards by their own id, as raw pointers that own nothing. Initialize enters each one and the
// destructor takes it out, so a pointer found here belongs to a clipboard that still exists. A
// reader uses it to get from the writer id of a clip back to the clipboard that wrote it.
std::map<CktId, CktClipboard*>& ClipboardRegistry()
{
    static std::map<CktId, CktClipboard*> registry;
    return registry;
}

// The last internal clip stream this process put on the general pasteboard.
std::vector<unsigned char>& LastGeneralStream()
{
    static std::vector<unsigned char> stream;
    return stream;
}

// The format is registered at the first call and the number kept for the rest of the process, so
// writers and readers that ask here get the same one.
uint32_t InternalFormat()
{
    static const uint32_t format = CktDataSource::RegisterFormat(CktDataSource::InternalClipName);
    return format;
}

uint32_t RtfFormat()
{
    static const uint32_t format = CktDataSource::RegisterFormat(CktDataSource::RtfName);
    return format;
}

}  // namespace CktClipboardSupport

namespace {

// Low byte first and without a terminating zero, whatever the byte order of the machine: U+20AC
// becomes AC 20. An empty text gives an empty vector.
std::vector<unsigned char> Utf16Bytes(const CString& text)
{
    std::vector<unsigned char> bytes;
    for (int index = 0; index < text.GetLength(); ++index) {
        bytes.push_back(static_cast<unsigned char>(text.GetAt(index) & 0xFF));
        bytes.push_back(static_cast<unsigned char>(text.GetAt(index) >> 8));
    }
    return bytes;
}

std::vector<unsigned char> Utf8Bytes(const CString& text)
{
    const std::string utf8 = text.GetUTF8();
    return {utf8.begin(), utf8.end()};
}

// The event lives on the stack for the length of the call, so a listener must not keep its
// address. Without a document nothing is published, which lets clipboards without a source or
// destination come through here.
void PublishClipboardEvent(CktDocument* document, uint32_t id)
{
    if (document == nullptr)
        return;
    CktClipboardEvent event(id, document);
    document->PublishEvent(&event);
}

// A map part saved in a file of its own, whose path a whole-document copy offers.
bool IsMapPartFile(CktDocument* document)
{
    // An unsaved document has an empty path and so no file to offer, whatever its storage type
    // says.
    if (document == nullptr || document->GetPath().IsEmpty() || document->GetStorage() == nullptr)
        return false;
    const EktDocumentType type = document->GetStorage()->GetDocumentType();
    return type == kDocumentTypeMapPartArchive || type == kDocumentTypeMapPartRaw;
}

// A missing document or map gives a default-made id instead of an error. AssignIds compares such
// ids too, so two sides without a map count as the same map there.
CktId MapIdOf(CktDocument* document)
{
    CktMap* map = document != nullptr ? document->GetMap() : nullptr;
    return map != nullptr ? map->GetObjectId() : CktId();
}

// Returns a copy, empty when the picture has no data; WriteInternalClip takes empty as a failed
// write.
std::vector<unsigned char> ImageBytes(CktImage* image)
{
    CktImageDataProperty* data = image->GetImageDataProperty();
    if (data->IsDataNull())
        return {};
    const CktXmlByteArray& bytes = data->GetData();
    return std::vector<unsigned char>(bytes.GetData(), bytes.GetData() + bytes.GetCount());
}

}  // namespace

// Made unique at the first call and then the same for the whole process. It goes into the header
// of each internal clip written here, which ties the clip to the process that wrote it.
const CktId& CktClipboard::GetInstanceId()
{
    static const CktId instance = [] {
        CktId id;
        id.MakeUnique();
        return id;
    }();
    return instance;
}

// Writes to the pasteboard or, with privateFile set, keeps the internal stream in m_privateFile
// and puts nothing on the pasteboard.
CktClipboard::CktClipboard(CktDocument* source, CktDocument* destination, bool privateFile)
    : m_pSource(source), m_pDestination(destination), m_hasPrivateFile(privateFile)
{
    Initialize();
}

// Writes into the caller's data source, as a drag does. The source stays the caller's: Commit
// fills it and Flush leaves it unpublished.
CktClipboard::CktClipboard(CktDocument* source, CktDataSource* dataSource) : m_pSource(source), m_pDataSource(dataSource)
{
    Initialize();
}

CktClipboard::CktClipboard(CktDocument* destination, CktDataObject* dataObject)
    : m_pDestination(destination), m_pDataObject(dataObject)
{
    Initialize();
}

// Has no source document, so it serves CopyUrl and CopyClip. CopyObject needs one, because
// BeginCopy takes the clip's context from m_pSource without a check.
CktClipboard::CktClipboard(CktDataSource* dataSource) : m_pDataSource(dataSource)
{
    Initialize();
}

// Draws ids until one is free, then registers under it. Every constructor must end here, as the
// destructor erases by this id and the clip header carries it.
void CktClipboard::Initialize()
{
    do
        m_clipboardId.MakeUnique();
    while (CktClipboardSupport::ClipboardRegistry().count(m_clipboardId) != 0);
    CktClipboardSupport::ClipboardRegistry()[m_clipboardId] = this;
}

CktClipboard::~CktClipboard()
{
    // Leaving the registry comes first, so that no lookup by writer id can reach a clipboard that
    // is being taken apart.
    CktClipboardSupport::ClipboardRegistry().erase(m_clipboardId);
    if (m_pClip != nullptr)
        m_pClip->Delete();
    // Relationships held back by a paste belong to this object until ReconnectRelationships has
    // placed or deleted them; here go those of a paste that never got that far.
    for (CktRelationship* relationship : m_pendingRelationships)
        relationship->Delete();
}

// ---- Writing

void CktClipboard::BeginCopy()
{
    // Calls nest, and only the outermost one starts a new clip. With an outer BeginCopy, three
    // CopyObject calls take the count from 1 to 2 and back three times, and all three objects land
    // in one clip. A clip still held from before is deleted first.
    if (m_copyNesting++ == 0) {
        if (m_pClip != nullptr)
            m_pClip->Delete();
        m_pClip = CktDataModelClip::New(m_pSource->GetContext());
        m_writeFailed = false;
    }
}

bool CktClipboard::EndCopy()
{
    // An inner call only reports whether a write has failed so far; the call that brings the count
    // to 0 does the writing.
    if (--m_copyNesting > 0)
        return !m_writeFailed;
    m_copyNesting = 0;
    // An empty clip counts as success and is not written, so what the pasteboard holds stays as it
    // was.
    const bool written = m_pClip != nullptr && !m_pClip->IsEmpty() ? Commit() : true;
    ClearCopyState();
    // Forgotten here so that the next copy takes the id of its own map; CopyObject sets it only
    // while it is null.
    m_sourceMapId = CktId();
    return written;
}

// Drops all that belongs to one copy. The pointer must go to null after Delete, since BeginCopy
// and the destructor delete whatever it still points at.
void CktClipboard::ClearCopyState()
{
    if (m_pClip != nullptr)
        m_pClip->Delete();
    m_pClip = nullptr;
    m_pAnchor = nullptr;
    m_wholeDocument = false;
    m_parentMap.clear();
    m_renewalMap.RemoveAll();
}

// The parent map doubles as the list of what is already in the clip. CopyObject and
// CopyRelationship ask here first, so an object reached twice is cloned once.
bool CktClipboard::HasParentEntry(const CktId& id) const
{
    for (const auto& entry : m_parentMap)
        if (entry.first == id)
            return true;
    return false;
}

// Puts a clone into the clip together with the place its source had: parent, containing property
// and index in a list property. The clip takes the clone, but the place is read from the source,
// as the clone has no parent in the document. Without references the clip entry holds no place and
// NoIndex, while the parent map still gets its entry.
void CktClipboard::AddObject(CktDataModelObject* source, CktDataModelObject* clone, bool withReferences, bool anchor)
{
    CktDataModelObject* parent = source->GetParentDataModelObject();
    CktDataModelPropertyReference* propertyReference = nullptr;
    CktDataModelObjectReference* parentReference = nullptr;
    uint32_t index = CktDataModelClipObject::NoIndex;
    if (withReferences) {
        CktDataModelProperty* property = source->GetContainingDataModelProperty();
        if (property != nullptr) {
            propertyReference = CktDataModelPropertyReference::New(property);
            // Only a list property has positions; for a single-object property the index stays
            // NoIndex.
            if (property->IsKindOf(&CktDataModelObjectsProperty::classCktDataModelObjectsProperty))
                index = static_cast<CktDataModelObjectsProperty*>(property)->FindIndexOf(source);
        }
        if (parent != nullptr)
            parentReference = CktDataModelObjectReference::New(parent);
    }
    // The anchor goes to the head, in front of objects copied before it, so that a read meets it
    // first.
    if (anchor)
        m_pClip->AddObjectHead(clone, parentReference, propertyReference, index);
    else
        m_pClip->AddObjectTail(clone, parentReference, propertyReference, index);
    // Both ids are those of the source, never of the clone, so the entry stays right when Renew
    // changes the clone's id. An object without a parent gets a default-made parent id.
    m_parentMap.emplace_back(source->GetObjectId(), parent != nullptr ? parent->GetObjectId() : CktId());
}

// Gives the clone new ids and records old and new in m_renewalMap. WriteInternalClip uses the map
// to redirect relationships, CollectCopiedTopics to get back to the source objects.
void CktClipboard::Renew(CktDataModelObject* clone, bool renewIds)
{
    if (renewIds)
        clone->RenewObjectId(m_renewalMap, true);
}

// Adds one object to the clip, with the relationships of its branch if it is a topic or boundary.
// Called on its own it is a whole copy, as its EndCopy writes the clip; inside an outer BeginCopy
// and EndCopy it only collects. Objects of other kinds and objects already in the clip are passed
// over silently, and a write failure shows in m_writeFailed, not in a return value.
void CktClipboard::CopyObject(CktDataModelObject* object, bool renewIds, bool anchor)
{
    if (object == nullptr)
        return;
    BeginCopy();
    if (m_sourceMapId.IsNull())
        m_sourceMapId = MapIdOf(m_pSource);
    const bool topic = object->IsKindOf(&CktTopic::classCktTopic);
    const bool boundary = object->IsKindOf(&CktBoundary::classCktBoundary);
    const bool image = object->IsKindOf(&CktImage::classCktImage);
    const bool marker = object->IsKindOf(&CktMarker::classCktMarker);
    const bool inkSketch = object->IsKindOf(&CktInkSketch::classCktInkSketch);
    if ((topic || boundary || image || marker || inkSketch) && !HasParentEntry(object->GetObjectId())) {
        auto* clone = static_cast<CktDataModelObject*>(object->Clone());
        // Only topics keep their place, which a paste with kWhereClipPlace reads to tell floating
        // topics from sub topics.
        AddObject(object, clone, topic, anchor);
        if (anchor)
            m_pAnchor = object;
        Renew(clone, renewIds);
        if (topic || boundary)
            CopyTopicRelationships(object, renewIds);
    }
    EndCopy();
}

// Walks the branch below the object and clones every relationship met on the way. Sub topics and
// floating topics are followed, and so is a topic's boundary; anything that is not a topic ends
// the walk after its own relationships. Whether the other end of a relationship is in the clip is
// not asked here: ReconnectRelationships drops those that cannot connect after the paste.
void CktClipboard::CopyTopicRelationships(CktDataModelObject* object, bool renewIds)
{
    if (object->HasRelationships()) {
        CktRelationshipCollection* relationships = object->GetRelationships();
        for (POSITION position = relationships->GetHeadPosition(); position != nullptr;)
            CopyRelationship(relationships->GetNext(position), renewIds);
    }
    if (!object->IsKindOf(&CktTopic::classCktTopic))
        return;
    auto* topic = static_cast<CktTopic*>(object);
    for (CktTopicCollection* children : {topic->GetSubTopics(), topic->GetFloatingTopics()})
        for (POSITION position = children->GetHeadPosition(); position != nullptr;)
            CopyTopicRelationships(children->GetNext(position), renewIds);
    CktBoundaryProperty* boundaryProperty = topic->FindBoundaryProperty();
    if (boundaryProperty != nullptr && boundaryProperty->GetBoundary() != nullptr)
        CopyTopicRelationships(boundaryProperty->GetBoundary(), renewIds);
}

// Clones a relationship once and goes on to the relationships attached to it and to its callouts.
// The check at the top also ends the recursion: two topics joined by a relationship both lead to
// it, and relationships that refer to each other would otherwise be followed without end.
void CktClipboard::CopyRelationship(CktRelationship* relationship, bool renewIds)
{
    if (HasParentEntry(relationship->GetObjectId()))
        return;
    auto* clone = static_cast<CktDataModelObject*>(relationship->Clone());
    // Enters the relationship in the parent map before the recursion below, which relies on that
    // entry to stop.
    AddObject(relationship, clone, false, false);
    Renew(clone, renewIds);
    CopyTopicRelationships(relationship, renewIds);
    CktTopicCollection* callouts = relationship->GetFloatingTopics();
    for (POSITION position = callouts->GetHeadPosition(); position != nullptr;)
        CopyTopicRelationships(callouts->GetNext(position), renewIds);
}

// Turns the clip into header, maps and payload, and returns whether the stream is complete. Commit
// must not publish a stream for which this returns false. Renewal happens while objects are being
// collected, so a relationship's ends can be redirected only now, when m_renewalMap is complete.
bool CktClipboard::WriteInternalClip(std::vector<unsigned char>& stream)
{
    // Relationships in the clip point at the renewed clones.
    for (POSITION position = m_pClip->GetHeadObjectPosition(); position != nullptr;) {
        CktDataModelObject* object = m_pClip->GetNextObject(position);
        if (object != nullptr && object->IsKindOf(&CktRelationship::classCktRelationship) && m_renewalMap.GetCount() != 0)
            static_cast<CktRelationship*>(object)->ReplaceConnectionObjectReferences(m_renewalMap);
    }
    CktClipStream header;
    // The first object of a known kind decides for the whole clip; relationships and ink sketches
    // have no kind and are passed over. Topics followed by a picture are thus written as a topics
    // clip, with everything in the XML.
    for (POSITION position = m_pClip->GetHeadObjectPosition(); position != nullptr && header.kind == 0;) {
        CktDataModelObject* object = m_pClip->GetNextObject(position);
        if (object == nullptr)
            continue;
        if (object->IsKindOf(&CktTopic::classCktTopic))
            header.kind = CktClipStream::KindTopics;
        else if (object->IsKindOf(&CktBoundary::classCktBoundary))
            header.kind = CktClipStream::KindBoundary;
        else if (object->IsKindOf(&CktMarker::classCktMarker))
            header.kind = CktClipStream::KindMarker;
        else if (object->IsKindOf(&CktImage::classCktImage))
            header.kind = CktClipStream::KindPngImage;
    }
    header.sourceMapId = MapIdOf(m_pSource);
    header.clipboardId = m_clipboardId;
    header.instanceId = GetInstanceId();
    header.parents = m_parentMap;
    // Written as old id, new id, the order in which CktClipStream documents its renewals.
    for (POSITION position = m_renewalMap.GetStartPosition(); position != nullptr;) {
        CktId oldId;
        CktId newId;
        m_renewalMap.GetNextAssoc(position, oldId, newId);
        header.renewals.emplace_back(oldId, newId);
    }
    if ((header.kind & CktClipStream::ImageKinds) != 0) {
        // A picture clip carries the bytes of its first picture and its size (an ink sketch
        // may come before it).
        CktImage* image = nullptr;
        for (POSITION position = m_pClip->GetHeadObjectPosition(); position != nullptr && image == nullptr;)
            image = dynamic_cast<CktImage*>(m_pClip->GetNextObject(position));
        std::vector<unsigned char> bytes;
        if (image != nullptr) {
            bytes = ImageBytes(image);
            if (image->HasImageSizeProperty())
                image->GetImageSizeProperty()->GetSize(header.imageWidth, header.imageHeight);
        }
        stream = header.WriteHeader();
        stream.insert(stream.end(), bytes.begin(), bytes.end());
        // A picture clip without picture bytes counts as failed, so no header without its payload
        // gets out.
        return !bytes.empty();
    }
    stream = header.WriteHeader();
    // A clip in which no object has a kind is complete with the header and maps alone; no XML
    // follows.
    if ((header.kind & CktClipStream::ObjectKinds) == 0)
        return header.kind == 0;
    // Verify and WriteToFile may throw. Any exception here means a clip that is not whole, and it
    // must not leave this method, as EndCopy still has the copy state to clear.
    try {
        m_pClip->Verify(kDataModelVerificationClipWrite);
        CMemFile file(1024 * 1024);
        m_pClip->WriteToFile(&file, XmlUtf16Encoding, false, nullptr);
        m_pClip->Verify(kDataModelVerificationClipWritten);
        const uint64_t length = file.GetLength();
        // The payload begins where the header and maps end. With one parent entry and no renewals
        // that is 84 + 32 = 116.
        const size_t start = stream.size();
        stream.resize(start + static_cast<size_t>(length));
        // Writing leaves the position at the end of the file, where a read would return nothing.
        file.Seek(0, CFile::begin);
        if (file.Read(stream.data() + start, static_cast<unsigned>(length)) != length)
            return false;
    } catch (...) {
        return false;
    }
    return true;
}

// Tells whether the clip now in memory has a marker among its objects; without a clip the answer
// is no. Nothing is removed from the clip.
bool CktClipboard::HoldsMarkers() const
{
    for (POSITION position = m_pClip != nullptr ? m_pClip->GetHeadObjectPosition() : nullptr; position != nullptr;)
        if (dynamic_cast<CktMarker*>(m_pClip->GetNextObject(position)) != nullptr)
            return true;
    return false;
}

// The ids the copied objects had in the source document, from the first half of each parent entry.
// Empty unless m_trusted is set and a clip is loaded, so a caller must be ready for no ids at all.
std::vector<CktId> CktClipboard::GetTrustedSourceIds() const
{
    std::vector<CktId> ids;
    if (!m_trusted || m_pClip == nullptr)
        return ids;
    for (const auto& entry : m_parentMap)
        ids.push_back(entry.first);
    return ids;
}

// Finds the document through the registry. Null also when the writing clipboard has been destroyed
// since, because its destructor took it off the list.
CktDocument* CktClipboard::GetTrustedSourceDocument() const
{
    if (!m_trusted)
        return nullptr;
    auto writer = CktClipboardSupport::ClipboardRegistry().find(m_writerId);
    return writer != CktClipboardSupport::ClipboardRegistry().end() ? writer->second->m_pSource : nullptr;
}

// Sets the flag on the writing clipboard, not on this one, which is why the method can be const.
// If the writer is gone, nothing happens.
void CktClipboard::NoteMovedToOtherMap() const
{
    if (!m_trusted)
        return;
    auto writer = CktClipboardSupport::ClipboardRegistry().find(m_writerId);
    if (writer != CktClipboardSupport::ClipboardRegistry().end())
        writer->second->m_movedToOtherMap = true;
}

// Returns the topics of the source document that the clip's clones were made from, in clip order;
// the outlines, the topic link and the pictures are made from these. With renewed ids a clone must
// be traced back: if id 7 became 12, the clone has 12, newToOld gives 7, and 7 is looked up in the
// document.
std::vector<CktTopic*> CktClipboard::CollectCopiedTopics()
{
    // The source object of every clone, by the renewal map when ids were renewed.
    CktIdMap newToOld;
    for (POSITION position = m_renewalMap.GetStartPosition(); position != nullptr;) {
        CktId oldId;
        CktId newId;
        m_renewalMap.GetNextAssoc(position, oldId, newId);
        newToOld.SetAt(newId, oldId);
    }
    std::vector<CktTopic*> topics;
    for (POSITION position = m_pClip->GetHeadObjectPosition(); position != nullptr;) {
        CktDataModelObject* clone = m_pClip->GetNextObject(position);
        if (clone == nullptr)
            continue;
        // Without renewal the clone still has the id of its source. With renewal, a clone whose id
        // is not in the map has no known source and is left out.
        CktId sourceId = clone->GetObjectId();
        if (m_renewalMap.GetCount() != 0 && !newToOld.Lookup(clone->GetObjectId(), sourceId))
            continue;
        CktDataModelObject* source = m_pSource->FindDataModelObjectById(sourceId);
        if (source != nullptr && source->IsKindOf(&CktTopic::classCktTopic))
            topics.push_back(static_cast<CktTopic*>(source));
    }
    return topics;
}

namespace {

// Rewinds first, as the callers come here right after writing. A short read gives an empty vector,
// so callers need to test only for empty.
std::vector<unsigned char> FileBytes(CMemFile& file)
{
    std::vector<unsigned char> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<unsigned>(bytes.size())) != bytes.size())
        bytes.clear();
    return bytes;
}

// Registered once, at the first picture that needs it.
uint32_t PngFormat()
{
    static const uint32_t format = CktDataSource::RegisterFormat(CktDataSource::PngName);
    return format;
}

}  // namespace

// Offers a picture to other programs: vector pictures as PDF and as PNG, all others as PNG alone.
// A flavour that yields no bytes is left out and does not hold up the other one.
void CktClipboard::AddPictureFlavours(CktDataSource* dataSource, CktGraphicsImage* picture)
{
    if (picture == nullptr || !picture->IsValid())
        return;
    if (picture->GetKind() == CktGraphicsImage::kKindVector) {
        CMemFile pdf(65536);
        if (picture->WriteData(&pdf)) {
            std::vector<unsigned char> bytes = FileBytes(pdf);
            if (!bytes.empty())
                dataSource->CacheData(CktDataSource::FormatPdf, std::move(bytes));
        }
    }
    // A PNG keeps its own bytes; anything else is drawn anew as one.
    CMemFile png(65536);
    // The right side of the condition does the writing: for a PNG, WriteData fills the file and
    // WriteAs is skipped. If the type differs, WriteData is not called at all.
    if (picture->GetTypeIdentifier() != CString(u"public.png") || !picture->WriteData(&png))
        picture->WriteAs(&png, CString(u"public.png"));
    std::vector<unsigned char> bytes = FileBytes(png);
    if (!bytes.empty())
        dataSource->CacheData(PngFormat(), std::move(bytes));
}

// Makes the drag image and the picture flavours. Both renderers are optional; without the preview
// renderer there is no drag image, without the graphics renderer no picture flavours. A single
// picture, boundary or marker is drawn by itself first, then a drawing of the anchor or the first
// copied topic takes its place if there is one.
void CktClipboard::WritePictures(CktDataSource* dataSource, const std::vector<CktTopic*>& topics)
{
    std::vector<unsigned char> dragPicture;
    CktFloatRect dragRect;
    // One parent entry means that one object was copied. A topic copied with one relationship
    // makes two entries and skips this.
    if (m_pPreviewRenderer != nullptr && m_parentMap.size() == 1) {
        // The one object in the document, else its clone (a marker made for the drag).
        CktDataModelObject* single = m_pSource->FindDataModelObjectById(m_parentMap.front().first);
        if (single == nullptr) {
            POSITION head = m_pClip->GetHeadObjectPosition();
            single = head != nullptr ? m_pClip->GetNextObject(head) : nullptr;
        }
        CMemFile file(1024 * 1024);
        if (auto* image = dynamic_cast<CktImage*>(single))
            m_pPreviewRenderer->RenderImage(&file, image);
        else if (auto* boundary = dynamic_cast<CktBoundary*>(single))
            m_pPreviewRenderer->RenderBoundary(&file, boundary);
        else if (auto* marker = dynamic_cast<CktMarker*>(single))
            m_pPreviewRenderer->RenderMarker(&file, marker);
        dragPicture = FileBytes(file);
    }
    // One object at most is drawn, even when many were copied: the anchor if there is one, else
    // the first topic.
    std::vector<CktDataModelObject*> pictured;
    if (m_pAnchor != nullptr)
        pictured.push_back(m_pAnchor);
    else if (!topics.empty())
        pictured.push_back(topics.front());
    if (!pictured.empty() && m_pPreviewRenderer != nullptr) {
        CMemFile file(1024 * 1024);
        m_pPreviewRenderer->RenderTopics(&file, pictured);
        std::vector<unsigned char> bytes = FileBytes(file);
        // An empty drawing leaves the earlier picture in place. The bounds are set only along with
        // a drawing of this kind; in the other case dragRect keeps its default values.
        if (!bytes.empty()) {
            dragPicture = std::move(bytes);
            dragRect = m_pPreviewRenderer->GetObjectsBounds(pictured);
        }
    }
    if (!dragPicture.empty())
        dataSource->SetDragImage(dragPicture, dragRect.x, dragRect.y, dragRect.width, dragRect.height);
    if (!pictured.empty() && m_pGraphicsRenderer != nullptr) {
        // The new picture is owned here and released when the block ends, so AddPictureFlavours
        // must be done with it on return.
        std::unique_ptr<CktGraphicsImage> picture(m_pGraphicsRenderer->CreateGraphicsImage(pictured));
        AddPictureFlavours(dataSource, picture.get());
    }
}

// Builds a link to a topic out of the document's path and a pointer within it. A bookmark name is
// preferred; failing that the topic's id is used. With neither the result is empty and Commit
// offers no link.
CString CktClipboard::MakeTopicLinkAddress(CktDocument* document, CktTopic* topic)
{
    CktBookmarkProperty* bookmark = topic->FindBookmarkProperty();
    CString pointer;
    if (bookmark != nullptr && !bookmark->m_name.IsNull() && !bookmark->m_name.GetValue().IsEmpty())
        pointer = CktBookmarkHyperlink::MakeBookmarkPointer(bookmark->m_name.GetValue());
    else if (topic->HasObjectId())
        pointer = CktBookmarkHyperlink::MakeIdentityPointer(CString(topic->GetObjectId()));
    if (pointer.IsEmpty())
        return CString();
    return CktBookmarkHyperlink(document != nullptr ? document->GetPath() : CString(), pointer).GetAddress();
}

// Writes the finished clip out. The internal stream is made first, since everything else depends
// on its being whole: a failed write sets m_writeFailed and returns before any event is published
// or any flavour cached. The flavours for other programs come from the topics in the source
// document, not from their clones.
bool CktClipboard::Commit()
{
    m_pClip->Sort();
    std::vector<unsigned char> stream;
    const bool whole = WriteInternalClip(stream);
    // A private file gets the internal stream only: no flavours, no events and no pasteboard. On
    // failure m_privateFile keeps its earlier content.
    if (m_hasPrivateFile) {
        if (whole)
            m_privateFile = stream;
        m_writeFailed = !whole;
        return whole;
    }
    if (!whole) {
        // A clip that could not be written whole is not published at all.
        m_writeFailed = true;
        return false;
    }
    CktDataSource temporary;
    temporary.SetPasteboard(m_pPasteboard);
    // A data source given by the caller marks a drag. For a plain copy the temporary one collects
    // the flavours, and Flush sends them to the pasteboard.
    CktDataSource* dataSource = m_pDataSource != nullptr ? m_pDataSource : &temporary;
    const bool drag = m_pDataSource != nullptr;
    // The number says which operation the listeners see: 28 and 29 enclose a copy, 32 and 33 a
    // drag.
    PublishClipboardEvent(m_pSource, drag ? 32 : 28);
    if (!m_wholeDocument) {
        const std::vector<CktTopic*> topics = CollectCopiedTopics();
        // A link can name one topic, so two or more copied topics give none.
        if (topics.size() == 1) {
            // A link to the one copied topic.
            const CString address = MakeTopicLinkAddress(m_pSource, topics.front());
            if (!address.IsEmpty())
                dataSource->CacheData(CktDataSource::FormatUrlW, Utf16Bytes(address));
        }
        if (!topics.empty()) {
            const std::string rtf = MakeRtfOutline(m_pSource, topics);
            if (!rtf.empty())
                dataSource->CacheData(CktClipboardSupport::RtfFormat(), std::vector<unsigned char>(rtf.begin(), rtf.end()));
            const CString text = MakeTextOutline(m_pSource, topics);
            if (!text.IsEmpty())
                dataSource->CacheData(CktDataSource::FormatString, Utf8Bytes(text));
        }
        WritePictures(dataSource, topics);
    } else if (IsMapPartFile(m_pSource)) {
        dataSource->CacheData(CktDataSource::FormatFileNames, CktFileNameBlock::Make({m_pSource->GetPath()}));
    }
    dataSource->CacheData(CktClipboardSupport::InternalFormat(), stream);
    PublishClipboardEvent(m_pSource, drag ? 33 : 29);
    return Flush(temporary, stream);
}

// Ends a write. m_written keeps the stream for later comparison in both cases, but a caller's data
// source is left to the caller, and only the temporary one goes to the pasteboard here. If that
// fails, m_written is cleared again, so that it never names a clip that did not get out.
bool CktClipboard::Flush(CktDataSource& temporary, const std::vector<unsigned char>& stream)
{
    m_written = stream;
    if (m_pDataSource != nullptr)
        return true;
    if (!temporary.WriteToPasteboard()) {
        m_writeFailed = true;
        m_written.clear();
        return false;
    }
    // CopyUrl passes an empty stream; the record of the last internal clip then stays as it was.
    if (!stream.empty())
        CktClipboardSupport::LastGeneralStream() = stream;
    return true;
}

// Copies the first sub topic of the central topic, or the central topic itself when it has none.
// The outer BeginCopy is needed twice over: it keeps CopyObject from writing the clip by itself,
// and it lets the final EndCopy return the result that CopyObject does not give.
bool CktClipboard::CopyMapPart(bool renewIds)
{
    CktTopic* central = m_pSource != nullptr ? m_pSource->GetCentralTopic() : nullptr;
    if (central == nullptr)
        return false;
    CktTopicCollection* subTopics = central->GetSubTopics();
    CktTopic* topic = !subTopics->IsEmpty() ? subTopics->GetHead() : central;
    BeginCopy();
    // Must be set before the outer EndCopy, as Commit reads it to offer the file's path instead of
    // links, outlines and pictures; ClearCopyState resets it.
    m_wholeDocument = true;
    CopyObject(topic, renewIds, false);
    return EndCopy();
}

// Offers an address and a text without any internal clip. Empty arguments are left out, and Flush
// is still called when both are empty. No clipboard event is published on this way.
bool CktClipboard::CopyUrl(const CString& url, const CString& text)
{
    CktDataSource temporary;
    temporary.SetPasteboard(m_pPasteboard);
    CktDataSource* dataSource = m_pDataSource != nullptr ? m_pDataSource : &temporary;
    if (!url.IsEmpty())
        dataSource->CacheData(CktDataSource::FormatUrlW, Utf16Bytes(url));
    if (!text.IsEmpty())
        dataSource->CacheData(CktDataSource::FormatString, Utf8Bytes(text));
    m_writeFailed = false;
    return Flush(temporary, {});
}

// Puts a ready picture on the clipboard without going through a clip object: the stream is put
// together here, with empty id maps. A missing or empty picture is no error; it returns true and
// leaves the pasteboard alone.
bool CktClipboard::CopyClip(EktImageType type, CktGraphicsImage* image, const std::vector<CString>& fileNames)
{
    m_writeFailed = false;
    if (image == nullptr || !image->HasData())
        return true;
    CMemFile file(1024 * 1024);
    if (!image->WriteData(&file)) {
        m_writeFailed = true;
        return false;
    }
    const std::vector<unsigned char> bytes = FileBytes(file);
    CktClipStream header;
    // A type outside these three gives kind 0, and the stream then consists of the header without
    // picture bytes.
    header.kind = type == kImageTypePngImage        ? CktClipStream::KindPngImage
                  : type == kImageTypeMetafileImage ? CktClipStream::KindMetafileImage
                  : type == kImageTypeIconImage     ? CktClipStream::KindIconImage
                                                    : 0;
    header.clipboardId = m_clipboardId;
    header.instanceId = GetInstanceId();
    std::vector<unsigned char> stream = header.WriteHeader();
    if (header.kind != 0)
        stream.insert(stream.end(), bytes.begin(), bytes.end());
    CktDataSource temporary;
    temporary.SetPasteboard(m_pPasteboard);
    CktDataSource* dataSource = m_pDataSource != nullptr ? m_pDataSource : &temporary;
    dataSource->CacheData(CktClipboardSupport::InternalFormat(), stream);
    if (!fileNames.empty())
        dataSource->CacheData(CktDataSource::FormatFileNames, CktFileNameBlock::Make(fileNames));
    return Flush(temporary, stream);
}

namespace {

// Whether a topic has a line in the outlines. Without an active view there is no visibility to ask
// about, and the text alone decides.
bool IsOutlineTopicShown(CktDocument* document, CktTopic* topic)
{
    CktView* view = document != nullptr ? document->GetActiveView() : nullptr;
    if (view != nullptr && !view->IsTopicVisible(topic, false))
        return false;
    return !topic->GetTextProperty()->GetPlainText().IsEmpty();
}

// Visits a topic before its children, sub topics ahead of floating topics, each one level deeper.
// A topic that is not shown takes its whole branch with it, so no line ever stands below a parent
// that has none.
template <class Visit>
void WalkOutline(CktDocument* document, CktTopic* topic, int32_t level, const Visit& visit)
{
    if (!IsOutlineTopicShown(document, topic))
        return;
    visit(topic, level);
    for (CktTopicCollection* children : {topic->GetSubTopics(), topic->GetFloatingTopics()})
        for (POSITION position = children->GetHeadPosition(); position != nullptr;)
            WalkOutline(document, children->GetNext(position), level + 1, visit);
}

}  // namespace

// One line per topic with two spaces for each level: a root, its child and its grandchild start at
// columns 0, 2 and 4. Lines are joined by CR LF with none after the last. Every root begins again
// at level 0.
CString CktClipboard::MakeTextOutline(CktDocument* document, const std::vector<CktTopic*>& topics)
{
    std::u16string text;
    bool first = true;
    for (CktTopic* root : topics)
        WalkOutline(document, root, 0, [&](CktTopic* topic, int32_t level) {
            if (!first)
                text += u"\r\n";
            first = false;
            text.append(static_cast<size_t>(level) * 2, u' ');
            // Breaks inside a topic's text become spaces, so that a topic stays one line;
            // otherwise its second line would be read back as a topic of its own. A CR LF pair
            // turns into two spaces.
            for (char16_t unit : CktClipboardSupport::ToU16(topic->GetTextProperty()->GetPlainText()))
                text.push_back(unit == u'\r' || unit == u'\n' ? u' ' : unit);
        });
    return CktClipboardSupport::FromU16(text);
}

// The same outline as RTF, with one tab per level, which RtfToTopics can read back when the lines
// have no differing indents. Each topic's text keeps its formats; without a factory the plain text
// is used.
std::string CktClipboard::MakeRtfOutline(CktDocument* document, const std::vector<CktTopic*>& topics)
{
    TlAttributedString outline;
    CktAttributedStringFactory* factory = CktAttributedStringFactory::Get();
    for (CktTopic* root : topics)
        WalkOutline(document, root, 0, [&](CktTopic* topic, int32_t level) {
            outline.Append(std::u16string(static_cast<size_t>(level), u'\t'), {});
            if (factory != nullptr) {
                const TlAttributedString text = factory->CreateAttributedString(topic->GetTextProperty(), true);
                // Copies the text one run of equal attributes at a time. The loop moves on to the
                // end of each run, so it depends on AttributesAtIndex returning a run that ends
                // after the given position.
                for (size_t at = 0; at < text.GetLength();) {
                    TlTextRange run;
                    const TlTextAttributes& attributes = text.AttributesAtIndex(at, &run);
                    outline.Append(text.GetString().substr(at, run.End() - at), attributes);
                    at = run.End();
                }
            } else {
                outline.Append(CktClipboardSupport::ToU16(topic->GetTextProperty()->GetPlainText()), {});
            }
            outline.Append(u"\n", {});
        });
    return outline.GetLength() == 0 ? std::string() : outline.GetRTF();
}

// ---- Pasting

void CktClipboard::BeginPaste()
{
    BeginRead(0);
    PublishClipboardEvent(m_pDestination, 30);
}

// Publishes the end before the read is closed, so listeners are called while the state of the read
// is still there.
void CktClipboard::EndPaste()
{
    PublishClipboardEvent(m_pDestination, 31);
    EndRead();
}

// Gives a pasted object the ids it will have in the destination. From another map, all ids are
// renewed. Within the same map, RestoreObjectId is used instead, which also works with m_movedMap.
// Both fill m_insertionMap, which ReconnectRelationships needs, so this has to run before the
// relationships are reconnected.
void CktClipboard::AssignIds(CktDataModelObject* object)
{
    if (m_sourceMapId != MapIdOf(m_pDestination))
        object->RenewObjectId(m_insertionMap, false);
    else
        object->RestoreObjectId(m_movedMap, m_insertionMap);
}

// Takes relationships out of the normal flow. Their ends may be objects that come later in the
// clip, so they wait in m_pendingRelationships until everything else is in place. A return of true
// means that the object now belongs to that list and the caller must leave it alone.
bool CktClipboard::HoldRelationship(CktDataModelObject* object, bool assignIds)
{
    if (!object->IsKindOf(&CktRelationship::classCktRelationship))
        return false;
    if (assignIds)
        AssignIds(object);
    m_pendingRelationships.push_back(static_cast<CktRelationship*>(object));
    return true;
}

// Inserts the held relationships once the other objects are in. Their ends are first redirected to
// the ids given by this paste. Whatever is left afterwards is deleted, and the list is always
// empty on return.
void CktClipboard::ReconnectRelationships(CktDataModelObjectCollection* result)
{
    for (CktRelationship* relationship : m_pendingRelationships)
        relationship->ReplaceConnectionObjectReferences(m_insertionMap);
    CktMap* map = m_pDestination->GetMap();
    // Starts over after each relationship taken off the list, because one relationship may be
    // attached to another or to its callout and becomes connectable only when that one is in the
    // map. If A hangs on B, the first pass skips A and inserts B, the second inserts A. Each
    // further pass needs one removal, so the loop ends.
    for (bool found = true; found && !m_pendingRelationships.empty();) {
        found = false;
        for (auto it = m_pendingRelationships.begin(); it != m_pendingRelationships.end(); ++it) {
            CktRelationship* relationship = *it;
            if (!relationship->IsValidToConnect())
                continue;
            // Erasing makes the iterator invalid, so the loop over the list has to be left through
            // the break below before it could be advanced.
            m_pendingRelationships.erase(it);
            if (map != nullptr && map->GetRelationshipsProperty()->TryToInsertBefore(0, relationship)) {
                if (result != nullptr)
                    result->AddTail(relationship);
            } else {
                relationship->Delete();
            }
            found = true;
            break;
        }
    }
    for (CktRelationship* relationship : m_pendingRelationships)
        relationship->Delete();
    m_pendingRelationships.clear();
}

bool CktClipboard::PasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool assignIds,
                                 uint32_t where, CktDataModelObjectCollection* result, uint32_t imageTarget)
{
    return PasteTopics(topic, nullptr, before, floatingBefore, assignIds, where, result, imageTarget);
}

// Callouts of a relationship are floating topics, so the place is fixed and the same neighbour is
// passed for both kinds of position.
bool CktClipboard::PasteOntoRelationship(CktRelationship* relationship, CktTopic* before, bool assignIds, uint32_t imageTarget,
                                         CktDataModelObjectCollection* result)
{
    return PasteTopics(nullptr, relationship, before, before, assignIds, kWhereFloating, result, imageTarget);
}

// Adds the clipboard's content as new topics below a topic or, when topic is null, as callouts of
// a relationship. Clip objects are used up one by one: each is inserted, held back or deleted, so
// none remains owned by nobody. Without a clip the link, RTF and text members are used, provided
// that the read gave no error.
bool CktClipboard::PasteTopics(CktTopic* topic, CktRelationship* relationship, CktTopic* before, CktTopic* floatingBefore,
                               bool assignIds, uint32_t where, CktDataModelObjectCollection* result, uint32_t imageTarget)
{
    BeginPaste();
    bool pasted = false;
    if (m_pClip != nullptr) {
        while (!m_pClip->IsEmpty()) {
            // Must be asked before RemoveHeadObject, as it describes the object that is at the
            // head now.
            CktDataModelPropertyReference* reference = m_pClip->GetHeadContainingPropertyReference();
            bool floating = where == kWhereFloating;
            // The place is settled anew for each object, so one clip can fill both the sub topics
            // and the floating topics. An object without a reference goes to the sub topics.
            if (where == kWhereClipPlace && reference != nullptr)
                floating = reference->GetQualifiedName().GetLocalName() == CString(u"FloatingTopics");
            const CktClipboardTopicPlace place{topic, relationship, floating};
            CktTopic* next = floating ? floatingBefore : before;
            CktDataModelObject* object = m_pClip->RemoveHeadObject();
            if (object == nullptr)
                continue;
            if (HoldRelationship(object, assignIds))
                continue;
            if (object->IsKindOf(&CktImage::classCktImage)) {
                // A picture becomes a new topic that shows it.
                CktTopic* holder = place.Add(next);
                if (holder == nullptr) {
                    object->Delete();
                    continue;
                }
                ApplyImage(holder, static_cast<CktImage*>(object), assignIds, imageTarget);
                if (imageTarget <= 1)
                    holder->GetTextProperty()->SetPlainText(CString());
                pasted = true;
                if (result != nullptr)
                    result->AddTail(holder);
                continue;
            }
            if (object->IsKindOf(&CktInkSketch::classCktInkSketch)) {
                // So does an ink sketch, on a topic without text.
                CktTopic* holder = place.Add(next);
                if (holder == nullptr) {
                    object->Delete();
                    continue;
                }
                ApplyInkSketch(holder, static_cast<CktInkSketch*>(object), assignIds);
                holder->GetTextProperty()->SetPlainText(CString());
                pasted = true;
                if (result != nullptr)
                    result->AddTail(holder);
                continue;
            }
            if (!object->IsKindOf(&CktTopic::classCktTopic)) {
                object->Delete();
                continue;
            }
            // The ids are set before the insertion, so the object enters the document with its
            // final ones.
            if (assignIds)
                AssignIds(object);
            if (place.Insert(object, next)) {
                pasted = true;
                if (result != nullptr)
                    result->AddTail(object);
            } else {
                object->Delete();
            }
        }
        ReconnectRelationships(result);
    } else if (m_readError == kReadErrorNone) {
        // Text has no place of its own, so kWhereClipPlace means the sub topics here.
        const bool floating = where == kWhereFloating;
        const CktClipboardTopicPlace place{topic, relationship, floating};
        CktTopic* next = floating ? floatingBefore : before;
        // A relationship's callouts take no rich text.
        if (!m_linkText.IsEmpty())
            pasted = LinksToTopics(place, next, result);
        else if (!m_rtf.IsEmpty() && relationship == nullptr)
            pasted = RtfToTopics(place, next, result);
        else if (!m_text.IsEmpty())
            pasted = TextToTopics(place, next, result);
        // Emptied whether or not topics came of them, so that the same text cannot be pasted a
        // second time.
        m_linkText.Empty();
        m_rtf.Empty();
        m_text.Empty();
    }
    EndPaste();
    return pasted;
}

// Appends the plain text to the topic's own text. Text that the topic shows without owning it is
// not carried along: the pasted text then stands alone.
bool CktClipboard::PasteText(CktTopic* topic, CktDataModelObjectCollection* result)
{
    BeginPaste();
    bool pasted = false;
    if (!m_text.IsEmpty()) {
        CktTextProperty* text = topic->GetTextProperty();
        const CString current = text->HasOwnPlainText() ? CString(text->GetPlainText()) : CString();
        text->SetPlainText(current + m_text);
        m_text.Empty();
        pasted = true;
        if (result != nullptr)
            result->AddTail(topic);
    }
    EndPaste();
    return pasted;
}

// Answers from the formats and the header, without taking the clip apart. Without an internal
// clip, any of the listed text, link or picture formats will do.
bool CktClipboard::CanPasteOntoTopic(CktTopic* topic, bool allowOntoParent)
{
    uint32_t kind = 0;
    CktIdPairs parents;
    const uint32_t formats = GetAvailableFormats(&kind, &parents, nullptr, false);
    if ((formats & FormatInternal) == 0)
        return (formats & (FormatText | FormatLinks | FormatPdf | FormatFive | FormatRtf | FormatImage)) != 0;
    // Bits of the clip kinds that a topic can take. KindTopics is 0x1 and shares no bit with the
    // mask, so a clip of topics is refused; KindBoundary, KindMarker and the three picture kinds
    // pass.
    if ((kind & 0xF0006) == 0)
        return false;
    if ((kind & CktClipStream::KindBoundary) != 0 && (topic->GetTopicKind() & 0x1) != 0)
        return false;
    // A single object whose recorded parent is this very topic is already on it, so pasting it
    // back would change nothing. With several objects this is not checked.
    return allowOntoParent || parents.size() != 1 || parents[0].second != topic->GetObjectId();
}

// Uses a picture as icon, shape or ordinary picture of the topic and takes it over in every case.
// After kImageAttached it belongs to the topic; after kImageUsedUp or kImageRefused it has been
// deleted and the caller must not touch the pointer again.
CktClipboard::EktImageApplied CktClipboard::ApplyImage(CktTopic* topic, CktImage* image, bool assignIds, uint32_t imageTarget)
{
    const uint32_t target = imageTarget == kImageTargetBySource ? GetImageTargetOfSource() : imageTarget;
    if (target == kImageTargetIcon) {
        // A custom icon of the topic: done when the icon command says so. An icon asked for is
        // never a picture; a library icon the topic refuses becomes its picture.
        CktInsertIconCommand insert(m_pDestination, topic, dynamic_cast<CktGraphicsImage*>(image->GetImageObject(true)), -1);
        CktCommand::ProcessInDocument(&insert);
        // The test is on the target asked for, not on the one worked out. An icon found through
        // the source folder and refused by the command falls out of this block with the picture
        // intact and is attached as a picture below.
        if (insert.WasExecuted() || imageTarget == kImageTargetIcon) {
            image->Delete();
            return insert.WasExecuted() ? kImageUsedUp : kImageRefused;
        }
    } else if (target == kImageTargetShape) {
        ApplyImageAsShape(topic, image);
        image->Delete();
        return kImageUsedUp;
    }
    if (assignIds)
        AssignIds(image);
    topic->GetImageProperty()->AttachDataModelObject(image);
    if (imageTarget <= kImageTargetPicture && topic->GetInkSketchProperty()->GetInkSketch() != nullptr)
        topic->GetInkSketchProperty()->RemoveInkSketch();
    return kImageAttached;
}

// Sets the picture as the topic's shape. Each group of topics keeps its shape in a different
// property, so the topic kind picks the branch; a kind that fits none is left unchanged. The
// picture's own object is not used up here, ApplyImage deletes it.
void CktClipboard::ApplyImageAsShape(CktTopic* topic, CktImage* image)
{
    const uint32_t kind = topic->GetTopicKind();
    CObject* picture = image->GetImageObject(true);
    // A picture without a recorded type is treated as PNG.
    const EktImageType type = image->GetImageDataProperty()->m_imageType.IsNull()
                                  ? kImageTypePngImage
                                  : image->GetImageDataProperty()->m_imageType.GetValue();
    if (topic->IsCentralOrSubTopic()) {
        CktSubTopicShapeProperty* shape = topic->GetSubTopicShapeProperty();
        shape->SetImageObject(type, picture, CString());
        shape->m_subTopicShape.SetValue(kSubTopicShapeImage);
    } else if ((kind & TopicKindLabel) != 0) {
        CktLabelFloatingTopicShapeProperty* shape = topic->GetLabelFloatingTopicShapeProperty();
        shape->SetImageObject(type, picture, CString());
        shape->m_labelFloatingTopicShape.SetValue(kLabelFloatingTopicShapeImage);
    } else if ((kind & (0xF000 | TopicKindSummary)) != 0) {
        CktCalloutFloatingTopicShapeProperty* shape = topic->GetCalloutFloatingTopicShapeProperty();
        shape->SetImageObject(type, picture, CString());
        shape->m_calloutFloatingTopicShape.SetValue(kCalloutFloatingTopicShapeImage);
    }
}

// Attaches the sketch, which then belongs to the topic, and removes the topic's picture.
// ApplyImage does the reverse for an ordinary picture, so that a topic shows one or the other.
void CktClipboard::ApplyInkSketch(CktTopic* topic, CktInkSketch* inkSketch, bool assignIds)
{
    if (assignIds)
        AssignIds(inkSketch);
    topic->GetInkSketchProperty()->AttachDataModelObject(inkSketch);
    if (topic->FindImageProperty() != nullptr && topic->FindImageProperty()->GetImage() != nullptr)
        topic->GetImageProperty()->RemoveImage();
}

// Applies the clip to an existing topic: pictures, markers, boundaries and ink sketches change it,
// and relationships are held back and reconnected. All other objects, topics among them, are
// deleted. If nothing took effect and the read gave no error, the link or text members are tried.
bool CktClipboard::PasteOntoTopic(CktTopic* topic, bool assignIds, uint32_t imageTarget,
                                  CktDataModelObjectCollection* result)
{
    BeginPaste();
    bool pasted = false;
    if (m_pClip != nullptr) {
        while (!m_pClip->IsEmpty()) {
            CktDataModelObject* object = m_pClip->RemoveHeadObject();
            if (object == nullptr)
                continue;
            if (HoldRelationship(object, assignIds))
                continue;
            if (object->IsKindOf(&CktImage::classCktImage)) {
                const EktImageApplied applied = ApplyImage(topic, static_cast<CktImage*>(object), assignIds, imageTarget);
                // Only an attached picture may go into the result; in the other two cases the
                // object no longer exists.
                if (applied == kImageAttached && result != nullptr)
                    result->AddTail(object);
                pasted = pasted || applied != kImageRefused;
                continue;
            }
            if (object->IsKindOf(&CktMarker::classCktMarker)) {
                // The marker gives the topic its value; the clip's marker goes and nothing is
                // inserted (a drop then moves no topic).
                ApplyMarker(topic, static_cast<CktMarker*>(object));
                object->Delete();
                pasted = true;
                continue;
            }
            // The same test on the topic kind as in CanPasteOntoTopic. A boundary that the topic
            // may not have drops through to the Delete at the end.
            if (object->IsKindOf(&CktBoundary::classCktBoundary) && (topic->GetTopicKind() & 0x1) == 0) {
                if (assignIds)
                    AssignIds(object);
                topic->GetBoundaryProperty()->AttachDataModelObject(object);
                pasted = true;
                if (result != nullptr)
                    result->AddTail(object);
                continue;
            }
            if (object->IsKindOf(&CktInkSketch::classCktInkSketch)) {
                ApplyInkSketch(topic, static_cast<CktInkSketch*>(object), assignIds);
                pasted = true;
                if (result != nullptr)
                    result->AddTail(object);
                continue;
            }
            object->Delete();
        }
        ReconnectRelationships(result);
    }
    if (!pasted && m_readError == kReadErrorNone)
        pasted = AppendTextFallback(topic, result);
    EndPaste();
    return pasted;
}

// Sets the link and nothing else: unlike PasteOntoTopic it does not fall back to adding text when
// there is no usable address.
bool CktClipboard::PasteHyperlink(CktTopic* topic, CktDataModelObjectCollection* result)
{
    BeginPaste();
    const bool pasted = m_readError == kReadErrorNone && PasteLinkOntoTopic(topic, result);
    EndPaste();
    return pasted;
}

// Pastes onto the map itself. A topic takes the place of the central topic; pictures, ink sketches
// and markers are applied to it. Without a clip, an address becomes the central topic's link, and
// text that is no address is appended to its text.
bool CktClipboard::PasteOntoMap(bool assignIds, CktDataModelObjectCollection* result)
{
    BeginPaste();
    bool pasted = false;
    CktMap* map = m_pDestination->GetMap();
    CktTopic* central = m_pDestination->GetCentralTopic();
    if (m_pClip != nullptr && map != nullptr) {
        while (!m_pClip->IsEmpty()) {
            CktDataModelObject* object = m_pClip->RemoveHeadObject();
            // The null test has to come first, as HoldRelationship looks into the object.
            if (object == nullptr || HoldRelationship(object, assignIds))
                continue;
            if (object->IsKindOf(&CktTopic::classCktTopic)) {
                if (assignIds)
                    AssignIds(object);
                // The map's topic property lets the central topic it held go.
                map->GetTopicProperty()->AttachDataModelObject(object);
                // From here on the new topic is the central one, so pictures and markers that
                // follow in the clip go to it and not to the topic just replaced. Of several
                // topics in a clip the last one stays.
                central = static_cast<CktTopic*>(object);
            } else if (central != nullptr && object->IsKindOf(&CktImage::classCktImage)) {
                ApplyImage(central, static_cast<CktImage*>(object), assignIds, 0);
            } else if (central != nullptr && object->IsKindOf(&CktInkSketch::classCktInkSketch)) {
                ApplyInkSketch(central, static_cast<CktInkSketch*>(object), assignIds);
            } else if (central != nullptr && object->IsKindOf(&CktMarker::classCktMarker)) {
                ApplyMarker(central, static_cast<CktMarker*>(object));
                object->Delete();
                pasted = true;
                continue;
            } else {
                object->Delete();
                continue;
            }
            pasted = true;
            if (result != nullptr)
                result->AddTail(object);
        }
        ReconnectRelationships(result);
    } else if (m_readError == kReadErrorNone && central != nullptr) {
        // On success PasteLinkOntoTopic has emptied both texts, and on failure m_text is still
        // there for the block below.
        if (!m_linkText.IsEmpty() || !m_text.IsEmpty())
            pasted = PasteLinkOntoTopic(central, result);
        m_linkText.Empty();
        if (!pasted && !m_text.IsEmpty()) {
            CktTextProperty* text = central->GetTextProperty();
            const CString current = text->HasOwnPlainText() ? CString(text->GetPlainText()) : CString();
            text->SetPlainText(current + m_text);
            pasted = true;
            if (result != nullptr)
                result->AddTail(central);
        }
        m_text.Empty();
        m_rtf.Empty();
    }
    EndPaste();
    return pasted;
}

// Takes the first picture with data as the map's background. The whole clip is used up all the
// same, and the result receives the map, since no object of the clip enters the document.
bool CktClipboard::PasteAsBackground(CktDataModelObjectCollection* result)
{
    BeginPaste();
    bool pasted = false;
    CktMap* map = m_pDestination->GetMap();
    while (m_pClip != nullptr && !m_pClip->IsEmpty()) {
        CktDataModelObject* object = m_pClip->RemoveHeadObject();
        auto* image = dynamic_cast<CktImage*>(object);
        if (image != nullptr && !pasted && map != nullptr && !image->GetImageDataProperty()->IsDataNull()) {
            CktBackgroundImageDataProperty* background = map->GetStyleGroupProperty()->GetBackgroundImageDataProperty();
            background->SetData(image->GetImageDataProperty()->GetData());
            background->m_imageType.SetValue(image->GetImageDataProperty()->m_imageType.GetValue());
            background->m_customImageType.SetValue(CString());
            pasted = true;
            if (result != nullptr)
                result->AddTail(map);
        }
        // Deleted in each pass, used or not; what the background needs has been handed over before
        // this point.
        if (object != nullptr)
            object->Delete();
    }
    EndPaste();
    return pasted;
}

// Turns a marker into the value it stands for and sets that value with the matching command on the
// destination document. The marker itself is neither inserted nor deleted, so the caller still has
// to delete it. A marker of none of these classes changes nothing.
void CktClipboard::ApplyMarker(CktTopic* topic, CktMarker* marker)
{
    CktDocument* document = m_pDestination;
    if (auto* priority = dynamic_cast<CktTaskPriorityMarker*>(marker)) {
        CktTaskCommand task(document, topic);
        task.SetPriority(priority->GetTaskPriorityProperty()->m_taskPriority.GetValue());
        CktCommand::ProcessInDocument(&task);
    } else if (auto* percentage = dynamic_cast<CktTaskPercentageMarker*>(marker)) {
        CktTaskCommand task(document, topic);
        task.SetPercentComplete(percentage->GetTaskPercentageProperty()->m_taskPercentage.GetValue());
        CktCommand::ProcessInDocument(&task);
    } else if (auto* icon = dynamic_cast<CktIconMarker*>(marker)) {
        CktInsertIconCommand insert(document, topic, dynamic_cast<CktGraphicsImage*>(icon->GetImageObject()), -1);
        CktCommand::ProcessInDocument(&insert);
    } else if (auto* textColor = dynamic_cast<CktTextColorMarker*>(marker)) {
        CktTextCommand text(document, topic);
        text.SetFontColor(textColor->GetTextColorProperty()->m_textColor.GetValue());
        CktCommand::ProcessInDocument(&text);
    } else if (auto* fillColor = dynamic_cast<CktFillColorMarker*>(marker)) {
        CktColorCommand color(document, topic);
        color.SetFillColor(fillColor->GetFillColorProperty()->m_fillColor.GetValue());
        CktCommand::ProcessInDocument(&color);
    } else if (auto* label = dynamic_cast<CktTextLabelMarker*>(marker)) {
        CktInsertTextLabelCommand insert(document, topic, label->GetNameProperty()->m_name.GetValue(),
                                         CktInsertTextLabelCommand::kNoGroup);
        CktCommand::ProcessInDocument(&insert);
    } else if (dynamic_cast<CktTaskResourceMarker*>(marker) != nullptr || dynamic_cast<CktTaskCategoryMarker*>(marker) != nullptr) {
        // The name joins the topic's resources or categories.
        CktDataModelObjectCollection topics;
        topics.AddTail(topic);
        CktMapMarkerCommand assign(document, &topics, marker);
        // The command may refuse the topic; then nothing is run and the topic stays as it is.
        if (assign.CanExecute())
            CktCommand::ProcessInDocument(&assign);
    }
}

namespace {

// The pieces of the text between carriage returns and line feeds that are not empty.
std::vector<CString> SplitLines(const CString& text)
{
    std::vector<CString> lines;
    const std::u16string units = CktClipboardSupport::ToU16(text);
    size_t start = 0;
    // Runs one step past the end so that the last piece is stored too. For "a", CR, LF, "b":
    // position 1 stores "a", position 2 equals the start and stores nothing, position 4 is the end
    // and stores "b".
    for (size_t at = 0; at <= units.size(); ++at) {
        if (at < units.size() && units[at] != u'\r' && units[at] != u'\n')
            continue;
        if (at > start)
            lines.push_back(CktClipboardSupport::FromU16(units.substr(start, at - start)));
        start = at + 1;
    }
    return lines;
}

// The text up to the first break, or all of it. Text that begins with a break gives an empty line,
// unlike SplitLines, which would skip it.
CString FirstLine(const CString& text)
{
    const std::u16string units = CktClipboardSupport::ToU16(text);
    const size_t end = units.find_first_of(u"\r\n");
    return end == std::u16string::npos ? text : CktClipboardSupport::FromU16(units.substr(0, end));
}

}  // namespace

std::vector<CString> CktClipboard::GetLinkLines() const
{
    return SplitLines(m_linkText);
}

// A folder kind is given for exactly one link line. None or several give 0, which
// GetImageTargetOfSource treats as an ordinary picture.
uint32_t CktClipboard::GetLibraryFolderKindOfSource() const
{
    const std::vector<CString> lines = SplitLines(m_linkText);
    return lines.size() == 1 ? GetLibraryFolderKindOfFile(lines[0]) : 0;
}

// Picks the use of a picture from the library folder its file lies in: kind 3 makes it an icon,
// kind 4 a shape, everything else a picture.
uint32_t CktClipboard::GetImageTargetOfSource() const
{
    const uint32_t kind = GetLibraryFolderKindOfSource();
    if (kind == 3)
        return kImageTargetIcon;
    return kind == 4 ? kImageTargetShape : kImageTargetPicture;
}

// Makes a link of one line, read as a path only when it came as a file name and is absolute, else
// as an address. The caller owns the result and must delete it. Null means that no link could be
// made that can be stored.
CktHyperlink* CktClipboard::MakeLinkOfLine(const CString& line, bool fileName) const
{
    std::unique_ptr<CktHyperlink> link;
    if (fileName && CktPathUtilities::IsAbsoluteFilename(line)) {
        link = std::make_unique<CktFilePathHyperlink>(m_pDestination != nullptr ? m_pDestination->GetFolder() : CString(), line, CString());
        // A path that a stored link cannot hold as it is ("%" without an escape after it, more
        // than one "#") is stored as its file URL, escaped.
        if (!link->IsStorable())
            link = std::make_unique<CktURLHyperlink>(CktFileURL::CreateFromPath(line, false));
    } else {
        link.reset(CktHyperlink::CreateFromAddress(m_pDestination, line));
    }
    return link != nullptr && link->IsStorable() ? link.release() : nullptr;
}

// Adds one topic per address, with the link set and a text found in this order: the title, the
// file name, the address itself. Lines that give no link are skipped without disturbing the
// pairing, because titles and addresses share one index.
bool CktClipboard::LinksToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result)
{
    const std::vector<CString> addresses = SplitLines(m_linkText);
    // Several addresses with as many lines of text (a file manager's drag) take a line each;
    // one address takes the first line; lines that do not pair with the addresses name none.
    std::vector<CString> titles = SplitLines(m_text);
    // Either way titles ends up exactly as long as addresses, which the shared index relies on.
    // Three addresses beside two lines of text get three empty titles and are named by file name
    // or address.
    if (addresses.size() == 1)
        titles.assign(1, FirstLine(m_text));
    else if (titles.size() != addresses.size())
        titles.assign(addresses.size(), CString());
    bool pasted = false;
    for (size_t index = 0; index < addresses.size(); ++index) {
        const CString& address = addresses[index];
        std::unique_ptr<CktHyperlink> link(MakeLinkOfLine(address, m_linkTextIsFileNames));
        if (link == nullptr)
            continue;
        // When no topic can be added the loop ends, and the topics made so far stay.
        CktTopic* topic = place.Add(before);
        if (topic == nullptr)
            break;
        const CString& title = titles[index];
        link->WriteToHyperlinkProperty(topic->GetHyperlinkProperty());
        topic->GetHyperlinkProperty()->m_target.SetValue(title);
        CString text = title;
        if (text.IsEmpty())
            text = SECFileSystem().GetFileName(link->GetFilePath());
        if (text.IsEmpty())
            text = address;
        topic->GetTextProperty()->SetPlainText(text);
        pasted = true;
        // A boundary keeps only the last.
        if (result != nullptr && place.boundary == nullptr)
            result->AddTail(topic);
    }
    // On a boundary each new topic replaces the one before, so pointers collected on the way would
    // be stale. The one that stayed is added once, at the end.
    if (pasted && result != nullptr && place.boundary != nullptr)
        result->AddTail(place.boundary->GetSummaryTopic());
    return pasted;
}

// Gives the boundary a summary topic from the clip or from link, RTF or plain text. The summary
// pointer also serves as the mark that one was found: once it is set, the remaining clip objects
// are deleted, relationships included.
bool CktClipboard::PasteOntoBoundary(CktBoundary* boundary, bool assignIds, uint32_t imageTarget, CktDataModelObjectCollection* result)
{
    BeginPaste();
    CktTopic* summary = nullptr;
    if (m_pClip != nullptr) {
        // The first topic or picture becomes the summary topic; the rest is dropped.
        while (!m_pClip->IsEmpty()) {
            CktDataModelObject* object = m_pClip->RemoveHeadObject();
            if (object == nullptr)
                continue;
            if (summary == nullptr && object->IsKindOf(&CktTopic::classCktTopic)) {
                if (assignIds)
                    AssignIds(object);
                summary = static_cast<CktTopic*>(object);
                boundary->GetSummaryTopicProperty()->AttachDataModelObject(summary);
            } else if (summary == nullptr && object->IsKindOf(&CktImage::classCktImage)) {
                summary = CktClipboardSupport::NewSummaryTopic(boundary);
                ApplyImage(summary, static_cast<CktImage*>(object), assignIds, imageTarget);
                if (imageTarget <= 1)
                    summary->GetTextProperty()->SetPlainText(CString());
            } else if (summary == nullptr && object->IsKindOf(&CktInkSketch::classCktInkSketch)) {
                summary = CktClipboardSupport::NewSummaryTopic(boundary);
                ApplyInkSketch(summary, static_cast<CktInkSketch*>(object), assignIds);
                summary->GetTextProperty()->SetPlainText(CString());
            } else {
                object->Delete();
            }
        }
    } else if (m_readError == kReadErrorNone) {
        CString text;
        CktCharFormatArray formats(true);
        std::u16string rtfText;
        if (!m_linkText.IsEmpty()) {
            // Each address in turn becomes the summary topic; the last stays.
            const CktClipboardTopicPlace place{nullptr, nullptr, false, boundary};
            // The result is not passed on, as the summary topic is added once for all ways at the
            // end.
            if (LinksToTopics(place, nullptr, nullptr))
                summary = boundary->GetSummaryTopic();
        } else if (!m_rtf.IsEmpty() && CktAttributedStringFactory::Get() != nullptr) {
            rtfText = CktClipboardSupport::ToU16(CktAttributedStringFactory::Get()->CreateTextPropertyFromRTF(m_rtf, &formats));
            text = CktClipboardSupport::FromU16(CktClipboardSupport::Trimmed(rtfText));
        } else {
            text = m_text;
        }
        if (summary == nullptr && !text.IsEmpty()) {
            summary = CktClipboardSupport::NewSummaryTopic(boundary);
            summary->GetTextProperty()->SetPlainText(text);
            // The formats count positions in the untrimmed text, while the topic holds the trimmed
            // one. The start of the trimmed part and its length bring the two into line.
            if (!rtfText.empty())
                CktClipboardSupport::ApplyRtfFormats(summary, formats, rtfText.size(), CktClipboardSupport::TrimmedStart(rtfText), static_cast<size_t>(text.GetLength()));
        }
        m_linkText.Empty();
        m_rtf.Empty();
        m_text.Empty();
    }
    if (summary != nullptr && result != nullptr)
        result->AddTail(summary);
    EndPaste();
    return summary != nullptr;
}

// Sets the topic's link from the link text or, if that is empty, from the plain text, up to the
// first CR LF. Both texts are emptied on success only, so that a caller can still use them after a
// false.
bool CktClipboard::PasteLinkOntoTopic(CktTopic* topic, CktDataModelObjectCollection* result)
{
    CString address = m_linkText.IsEmpty() ? m_text : m_linkText;
    const std::u16string units = CktClipboardSupport::ToU16(address);
    const size_t end = units.find(u"\r\n");
    if (end != std::u16string::npos)
        address = CktClipboardSupport::FromU16(units.substr(0, end));
    // File names need not look like an address, so the check below is for other text. Plain text
    // standing in for missing link text is never taken as a file name.
    const bool fileNames = m_linkTextIsFileNames && !m_linkText.IsEmpty();
    if (address.IsEmpty() || (!fileNames && !IsLinkAddress(address)))
        return false;
    std::unique_ptr<CktHyperlink> link(MakeLinkOfLine(address, fileNames));
    if (link == nullptr)
        return false;
    link->WriteToHyperlinkProperty(topic->GetHyperlinkProperty());
    m_linkText.Empty();
    m_text.Empty();
    if (result != nullptr)
        result->AddTail(topic);
    return true;
}

// Tries the link, then RTF, then plain text, and appends the text to what the topic already has.
// All three are emptied on the way, so nothing is left for a second use.
bool CktClipboard::AppendTextFallback(CktTopic* topic, CktDataModelObjectCollection* result)
{
    CktTextProperty* text = topic->GetTextProperty();
    bool pasted = false;
    if (!m_linkText.IsEmpty() && PasteLinkOntoTopic(topic, result))
        return true;
    m_linkText.Empty();
    if (!m_rtf.IsEmpty()) {
        // Makes the text the topic's own and empty, so that the RTF is not put behind text the
        // topic only shows.
        if (!text->HasOwnPlainText())
            text->SetPlainText(CString());
        CktAppDataModelUtilities::InsertRtfText(text, m_rtf, static_cast<uint32_t>(text->GetPlainText().GetLength()));
        pasted = true;
    } else if (!m_text.IsEmpty()) {
        const CString current = text->HasOwnPlainText() ? CString(text->GetPlainText()) : CString();
        text->SetPlainText(current + m_text);
        pasted = true;
    }
    m_rtf.Empty();
    m_text.Empty();
    if (pasted && result != nullptr)
        result->AddTail(topic);
    return pasted;
}

// Splits the text at CR and LF and gives each line a level, then hands lines and levels to the
// outline, which builds the tree. Empty lines are dropped from both lists together, so that line
// and level keep the same index.
bool CktClipboard::TextToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result)
{
    CktClipboardSupport::CktTextOutline outline{{}, {}, result};
    CktClipboardSupport::CktOutlineLevels levels;
    const std::u16string text = CktClipboardSupport::ToU16(m_text);
    size_t start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u'\r' && text[at] != u'\n')
            continue;
        if (at > start) {
            outline.lines.push_back(text.substr(start, at - start));
            outline.levels.push_back(levels.LevelOf(outline.lines.back()));
        }
        start = at + 1;
    }
    size_t index = 0;
    const size_t before_count = result != nullptr ? result->GetCount() : 0;
    const bool whole = outline.Insert(place, before, 0, index);
    return whole && (result == nullptr || result->GetCount() > before_count || !outline.lines.empty());
}

// Returns one level per line, or an empty list when the indents say nothing: when their number
// differs from that of the lines, or fewer than two different indents occur. RtfToTopics then
// turns to the tabs.
std::vector<int32_t> CktClipboard::LevelsOfIndents(const std::vector<int32_t>& indents, const std::vector<std::u16string>& lines)
{
    // Each indent that a line with text has is one level deeper than the next smaller one; the
    // first such line is at level 0 and lines left of it too.
    std::vector<int32_t> used;
    if (indents.size() != lines.size())
        return {};
    for (size_t index = 0; index < lines.size(); ++index)
        if (!CktClipboardSupport::Trimmed(lines[index]).empty() && std::find(used.begin(), used.end(), indents[index]) == used.end())
            used.push_back(indents[index]);
    if (used.size() < 2)
        return {};
    const int32_t first = used.front();
    std::sort(used.begin(), used.end());
    // The rank of an indent is its place among the sorted ones. For indents 720, 360, 1080 the
    // order is 360, 720, 1080 and the first line has rank 1, so the levels are 0, 0 and 1: the
    // second line would be at -1 and is raised to 0. Blank lines get a level too, which
    // RtfToTopics never uses.
    const auto rank = [&](int32_t indent) { return static_cast<int32_t>(std::lower_bound(used.begin(), used.end(), indent) - used.begin()); };
    std::vector<int32_t> levels(lines.size(), 0);
    for (size_t index = 0; index < lines.size(); ++index)
        levels[index] = std::max(0, rank(indents[index]) - rank(first));
    return levels;
}

// Tells whether any line after the first one with text lies deeper than level 0. The first line
// cannot count, as there is nothing above it to belong to.
bool CktClipboard::HasOutline(const CString& text)
{
    CktClipboardSupport::CktOutlineLevels levels;
    const std::u16string units = CktClipboardSupport::ToU16(text);
    bool seenFirst = false;
    size_t start = 0;
    for (size_t at = 0; at <= units.size(); ++at) {
        if (at < units.size() && units[at] != u'\r' && units[at] != u'\n')
            continue;
        const std::u16string line = units.substr(start, at - start);
        start = at + 1;
        if (CktClipboardSupport::Trimmed(line).empty())
            continue;
        if (seenFirst && levels.LevelOf(line) > 0)
            return true;
        seenFirst = true;
    }
    return false;
}

// Builds a tree of topics from RTF, keeping the character formats. Levels come from the
// paragraphs' indents, else from leading tabs, else from the plain text beside the RTF. Overlong
// lines are refused before any topic is made.
bool CktClipboard::RtfToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result)
{
    CktAttributedStringFactory* factory = CktAttributedStringFactory::Get();
    if (factory == nullptr)
        return false;
    CktCharFormatArray formats(true);
    const std::u16string text = CktClipboardSupport::ToU16(factory->CreateTextPropertyFromRTF(m_rtf, &formats));
    if (RefuseLongLines(text.data(), text.size()))
        return false;
    std::vector<std::u16string> lines;
    std::vector<size_t> starts;
    size_t start = 0;
    // Empty lines are kept here, unlike in TextToTopics: the indents are counted per line of the
    // RTF, and LevelsOfIndents gives up when the two numbers differ. The starts tie each line to
    // its position in the formats.
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != u'\n')
            continue;
        lines.push_back(text.substr(start, at - start));
        starts.push_back(start);
        start = at + 1;
    }
    // Word processors give a list's structure as the paragraphs' indents and list levels;
    // without them, tabs at the start of the lines give it.
    std::vector<int32_t> lineLevels = LevelsOfIndents(factory->GetRTFLineIndents(m_rtf), lines);
    if (lineLevels.empty()) {
        CktClipboardSupport::CktOutlineLevels levels;
        bool seenFirst = false;
        lineLevels.assign(lines.size(), 0);
        for (size_t index = 0; index < lines.size(); ++index) {
            if (CktClipboardSupport::Trimmed(lines[index]).empty())
                continue;
            // The first line with text is the root whatever its tabs are, and each line at level 0
            // starts the reckoning afresh.
            lineLevels[index] = seenFirst ? levels.LevelOf(lines[index]) : 0;
            if (lineLevels[index] == 0)
                levels.Reset();
            seenFirst = true;
        }
    }
    // A flat RTF beside a plain text that has an outline: the text gives the tree.
    if (std::all_of(lineLevels.begin(), lineLevels.end(), [](int32_t level) { return level == 0; }) && HasOutline(m_text))
        return TextToTopics(place, before, result);
    std::vector<CktTopic*> lastPerLevel;
    bool inserted = false;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::u16string& line = lines[index];
        const std::u16string trimmed = CktClipboardSupport::Trimmed(line);
        if (trimmed.empty())
            continue;
        const int32_t level = lineLevels[index];
        if (level == 0)
            lastPerLevel.clear();
        CktTopic* topic = nullptr;
        if (level == 0) {
            topic = CktClipboardSupport::AddOutlineTopic(place, before, trimmed, result);
        } else {
            // Under the last topic of the level above, else of the deepest level that has one;
            // a skipped level has none.
            CktTopic* owner = nullptr;
            // Begins at the level just above, or at the deepest one known, and goes up past empty
            // slots. A line at level 3 after lines at 0 and 1 starts with min(3, 2) = 2 and gets
            // the topic at level 1 as its owner.
            for (size_t at = std::min(static_cast<size_t>(level), lastPerLevel.size()); at > 0 && owner == nullptr; --at)
                owner = lastPerLevel[at - 1];
            if (owner != nullptr)
                topic = CktClipboardSupport::AddOutlineTopic(CktClipboardTopicPlace{owner, nullptr, false}, nullptr, trimmed, result);
        }
        inserted = topic != nullptr;
        if (topic == nullptr)
            continue;
        // Formats count from the start of the whole text. For "A", a line feed, a tab and "B", the
        // second line starts at 2 and its text one further, so the format of "B" is taken at 3 for
        // a length of 1.
        CktClipboardSupport::ApplyRtfFormats(topic, formats, text.size(), starts[index] + CktClipboardSupport::TrimmedStart(line), trimmed.size());
        // Cuts off deeper levels of the previous branch, or fills skipped levels with null. After
        // levels 0, 1 and 3 the list holds four entries with null at index 2; a further line at
        // level 3 then passes over that null and joins the same owner as its neighbour.
        lastPerLevel.resize(static_cast<size_t>(level));
        lastPerLevel.push_back(topic);
    }
    return inserted;
}

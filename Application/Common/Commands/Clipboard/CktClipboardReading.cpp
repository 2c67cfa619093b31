// The clipboard reading a clip: from the pasteboard or the drag, the formats it offers and what
// it can paste.
#include "CktClipboard.h"
#include "CktClipboardSupport.h"

#include "CMemFile.h"
#include "CString.h"
#include "CktApplication.h"
#include "CktApplicationOptions.h"
#include "CktBookmarkHyperlink.h"
#include "CktBoundary.h"
#include "CktClipStream.h"
#include "CktDataModelClip.h"
#include "CktDataModelClipObject.h"
#include "CktDataModelProperty.h"
#include "CktDataObject.h"
#include "CktDataSource.h"
#include "CktDocument.h"
#include "CktFileNameBlock.h"
#include "CktGraphicsImage.h"
#include "CktImage.h"
#include "CktImageDataProperty.h"
#include "CktPathUtilities.h"
#include "CktRelationship.h"
#include "CktStringUtilities.h"
#include "CktTemplatePackageList.h"
#include "CktTopic.h"
#include "CktTopicCollection.h"
#include "CktTopicsProperty.h"
#include "CktURL.h"
#include "CktXmlByteArray.h"
#include "CktXmlContext.h"
#include "CktXmlElement.h"
#include "EktDataModelVerification.h"
#include "EktImageType.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsOffered(CktDataObject* reader, const char* name)
{
    return reader->IsDataAvailable(CktDataSource::RegisterFormat(name));
}

// An empty vector may have a null data pointer, so it gets an empty string of its own.
CString FromUtf8(const std::vector<unsigned char>& bytes)
{
    return bytes.empty() ? CString() : CString(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
}

// Joins the bytes in pairs, low byte first: 0x41 0x00 gives u'A'. A single byte left over at the
// end is dropped.
CString FromUtf16(const std::vector<unsigned char>& bytes)
{
    std::u16string text;
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        text.push_back(static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8));
    CString copy;
    copy.Append(CString(text.c_str(), static_cast<unsigned long>(text.size())));
    return copy;
}

// Null both for the first topic of its list and for a topic that is not held in a topics property,
// so the caller must treat null as having no neighbour to compare.
CktTopic* PreviousSibling(CktTopic* topic)
{
    CktDataModelProperty* property = topic->GetContainingDataModelProperty();
    if (property == nullptr || !property->IsKindOf(&CktTopicsProperty::classCktTopicsProperty))
        return nullptr;
    CktTopicCollection* siblings = static_cast<CktTopicsProperty*>(property)->GetTopicCollection();
    CktTopic* previous = nullptr;
    for (POSITION position = siblings->GetHeadPosition(); position != nullptr;) {
        CktTopic* sibling = siblings->GetNext(position);
        if (sibling == topic)
            return previous;
        previous = sibling;
    }
    return nullptr;
}

// PNG is tested first, then metafile, and whatever remains counts as an icon. The caller has to
// check beforehand that the kind holds one of the image bits.
EktImageType ImageTypeOfKind(uint32_t kind)
{
    if ((kind & CktClipStream::KindPngImage) != 0)
        return kImageTypePngImage;
    return (kind & CktClipStream::KindMetafileImage) != 0 ? kImageTypeMetafileImage : kImageTypeIconImage;
}

// The bytes as PNG; a picture of another type is encoded anew. Empty when they are no picture
// this program reads.
std::vector<unsigned char> PngBytesOf(const std::vector<unsigned char>& bytes)
{
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size()));
    if (picture == nullptr || !picture->IsValid())
        return {};
    // A picture that is already PNG keeps its exact bytes; encoding it again would only cost time.
    if (picture->GetTypeIdentifier() == CString(u"public.png"))
        return bytes;
    std::unique_ptr<CktGraphicsImage> png(picture->CreateEncodedCopy(CString(u"public.png")));
    CMemFile file(65536);
    if (png == nullptr || !png->WriteData(&file))
        return {};
    std::vector<unsigned char> encoded(static_cast<size_t>(file.GetLength()));
    // Writing left the file position at the end, so without going back the read would return
    // nothing.
    file.SeekToBegin();
    if (file.Read(encoded.data(), static_cast<unsigned>(encoded.size())) != encoded.size())
        return {};
    return encoded;
}

}  // namespace

// Takes the data object given by the caller first, then the given pasteboard, then the general
// one. The result may point at temporary, so temporary has to live as long as the reader is used.
CktDataObject* CktClipboard::OpenReader(CktDataObject& temporary)
{
    if (m_pDataObject != nullptr)
        return m_pDataObject;
    if (m_pPasteboard != nullptr)
        temporary.Attach(m_pPasteboard);
    else
        temporary.AttachGeneral();
    return &temporary;
}

// Builds the mask of formats from what is offered and, for an internal clip, reads the header for
// its kind and its id pairs. The payload is not parsed, so a set FormatInternal does not promise
// that BeginRead will succeed. Any of the out pointers may be null.
uint32_t CktClipboard::GetAvailableFormats(uint32_t* kind, CktIdPairs* parents, CktIdPairs* renewals, bool allFormats)
{
    uint32_t formats = 0;
    std::vector<unsigned char> stream;
    // With a private file the pasteboard is never looked at: the file is either the internal
    // format alone or, when empty, no format.
    if (m_hasPrivateFile) {
        if (!m_privateFile.empty()) {
            formats = FormatInternal;
            stream = m_privateFile;
        }
    } else {
        CktDataObject temporary;
        CktDataObject* reader = OpenReader(temporary);
        // An internal clip counts only when its bytes can be fetched, since the header is read
        // from them below.
        if (reader->IsDataAvailable(CktClipboardSupport::InternalFormat()) && reader->GetData(CktClipboardSupport::InternalFormat(), stream))
            formats |= FormatInternal;
        if (reader->IsDataAvailable(CktDataSource::FormatString))
            formats |= FormatText;
        if (IsOffered(reader, CktDataSource::UrlWName) || IsOffered(reader, CktDataSource::UrlName) ||
            IsOffered(reader, CktDataSource::FileNameWName) || IsOffered(reader, CktDataSource::FileNameName) ||
            reader->IsDataAvailable(CktDataSource::FormatFileNames))
            formats |= FormatLinks;
        if (reader->IsDataAvailable(CktClipboardSupport::RtfFormat()))
            formats |= FormatRtf;
        // An internal clip comes before other pictures, so PDF and image are looked up beside it
        // only when the caller wants every format.
        if (allFormats || (formats & FormatInternal) == 0) {
            if (reader->IsDataAvailable(CktDataSource::FormatPdf))
                formats |= FormatPdf;
            if (reader->IsDataAvailable(CktDataSource::FormatImage))
                formats |= FormatImage;
        }
    }
    CktClipStream header;
    size_t payload = 0;
    // When the header does not read, FormatInternal stays set while the kind becomes 0 and the
    // pair lists empty. CanPaste and CanPasteOntoObject then refuse, even when text is offered
    // too.
    const bool read = (formats & FormatInternal) != 0 &&
                      header.Read(stream.data(), stream.size(), payload) == CktClipStream::kReadOk;
    if (kind != nullptr)
        *kind = read ? header.kind : 0;
    if (parents != nullptr)
        *parents = read ? header.parents : CktIdPairs();
    if (renewals != nullptr)
        *renewals = read ? header.renewals : CktIdPairs();
    return formats;
}

// The kind is an index into the table, not a format bit: 5 looks up FormatLinks, whose value is 4.
// Kind 0 is answered with true without touching the pasteboard, and a kind past the table with
// false.
bool CktClipboard::IsFormatAvailable(uint32_t kind)
{
    static const uint32_t bits[] = {0, FormatInternal, FormatText, FormatFive, FormatRtf, FormatLinks, FormatPdf, FormatImage};
    if (kind == 0)
        return true;
    if (kind >= sizeof bits / sizeof bits[0])
        return false;
    return (GetAvailableFormats(nullptr, nullptr, nullptr, true) & bits[kind]) != 0;
}

bool CktClipboard::CanPaste()
{
    uint32_t kind = 0;
    const uint32_t formats = GetAvailableFormats(&kind, nullptr, nullptr, false);
    // An internal clip is decided on its kind alone; text or links offered beside it do not make
    // up for a kind that is not accepted. An icon image is refused even when another accepted bit
    // is set.
    if ((formats & FormatInternal) != 0)
        return (kind & 0xF0001) != 0 && (kind & CktClipStream::KindIconImage) == 0;
    return (formats & (FormatText | FormatLinks | FormatPdf | FormatFive | FormatRtf | FormatImage)) != 0;
}

// Differs from CanPaste only for an internal clip, where other kind bits are accepted and icon
// images are not singled out.
bool CktClipboard::CanPasteOntoObject()
{
    uint32_t kind = 0;
    const uint32_t formats = GetAvailableFormats(&kind, nullptr, nullptr, false);
    if ((formats & FormatInternal) != 0)
        return (kind & 0xF0006) != 0;
    return (formats & (FormatText | FormatLinks | FormatPdf | FormatFive | FormatRtf | FormatImage)) != 0;
}

bool CktClipboard::HasTextOrLinks()
{
    return (GetAvailableFormats(nullptr, nullptr, nullptr, false) & (FormatText | FormatLinks | FormatFive | FormatRtf)) != 0;
}

bool CktClipboard::HasText()
{
    return (GetAvailableFormats(nullptr, nullptr, nullptr, false) & (FormatText | FormatFive | FormatRtf)) != 0;
}

bool CktClipboard::HasAnyFormat()
{
    return GetAvailableFormats(nullptr, nullptr, nullptr, false) != 0;
}

// Hands CanPasteAt the ends of the lists that the paste could append to: the last sub-topic, the
// last floating topic, or both for kWhereClipPlace. Of the two reference topics, before is
// preferred.
bool CktClipboard::CanPasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool allowSelf,
                                    bool allowSamePlace, uint32_t where)
{
    return CanPasteAt(topic->GetObjectId(), before != nullptr ? before : floatingBefore,
                      where != kWhereFloating ? topic->GetLastSubTopic() : nullptr,
                      where != kWhereSubTopics ? topic->GetLastFloatingTopic() : nullptr, allowSelf, allowSamePlace);
}

// Callouts are the relationship's floating topics, so there is no last sub-topic to compare with.
bool CktClipboard::CanPasteOntoRelationship(CktRelationship* relationship, CktTopic* before, bool allowSelf, bool allowSamePlace)
{
    return CanPasteAt(relationship->GetObjectId(), before, nullptr, relationship->GetLastFloatingTopic(), allowSelf,
                      allowSamePlace);
}

bool CktClipboard::CanPasteAt(const CktId& owner, CktTopic* reference, CktTopic* lastSub, CktTopic* lastFloating,
                              bool allowSelf, bool allowSamePlace)
{
    // With both rules lifted the id pairs are not needed, which saves one read of the formats.
    if (allowSelf && allowSamePlace)
        return CanPaste();
    CktIdPairs parents;
    CktIdPairs renewals;
    GetAvailableFormats(nullptr, &parents, &renewals, false);
    // The first id of a renewal is the one the object had when it was copied. Finding the owner
    // there means that the owner itself was clipped and would be pasted into itself.
    if (!allowSelf)
        for (const auto& renewal : renewals)
            if (renewal.first == owner)
                return false;
    if (!allowSamePlace) {
        // Decided on the first clipped child of the owner: put back where it is, or not.
        for (const auto& [child, parent] : parents) {
            // Clipped objects from other parents cannot land in their old place here.
            if (parent != owner)
                continue;
            bool samePlace = false;
            if (reference != nullptr) {
                CktTopic* previous = PreviousSibling(reference);
                // Inserting before a topic leaves the order unchanged when the clipped child is
                // that topic or the one just ahead of it. With children 1, 2, 3 and 2 clipped,
                // inserting before 2 or 3 is refused, while inserting before 1 is allowed.
                samePlace = child == reference->GetObjectId() || (previous != nullptr && child == previous->GetObjectId());
            } else {
                // Without a reference the paste appends, which changes nothing only when the child
                // is already the last of its list.
                samePlace = (lastSub != nullptr && child == lastSub->GetObjectId()) ||
                            (lastFloating != nullptr && child == lastFloating->GetObjectId());
            }
            if (samePlace)
                return false;
            break;
        }
    }
    return CanPaste();
}

bool CktClipboard::CanPasteOntoBoundary(CktBoundary* boundary, bool allowSelf)
{
    CktIdPairs parents;
    CktIdPairs renewals;
    GetAvailableFormats(nullptr, &parents, &renewals, false);
    // Two or more parent entries mean several clipped objects, while a boundary holds one summary
    // topic. A clip without an internal header has no entries and passes on to CanPaste.
    if (parents.size() >= 2)
        return false;
    if (!allowSelf)
        for (const auto& renewal : renewals)
            if (renewal.first == boundary->GetObjectId())
                return false;
    return CanPaste();
}

// Fills the clip, text, RTF and link text according to the mode, and keeps them until the matching
// EndRead. Only the outermost call reads; a nested one just counts, and its mode is ignored.
// Failures are not returned but left in GetReadError.
void CktClipboard::BeginRead(uint32_t mode)
{
    if (m_readNesting++ != 0)
        return;
    m_readError = kReadErrorNone;
    m_refusedLineLength = 0;
    m_readFast = false;
    if (m_hasPrivateFile) {
        // A private file holds only the internal clip, so there are no links, RTF or text to read
        // after it.
        ReadInternalClip(m_privateFile);
        return;
    }
    CktDataObject temporary;
    CktDataObject* reader = OpenReader(temporary);
    std::vector<unsigned char> stream;
    // Only modes 0 and 1 look for an internal clip, and only with a destination, because the
    // objects read need that document's context.
    const bool internal = m_pDestination != nullptr && (mode == 0 || mode == 1) &&
                          reader->IsDataAvailable(CktClipboardSupport::InternalFormat());
    bool image = false;
    if (internal) {
        if (reader->GetData(CktClipboardSupport::InternalFormat(), stream))
            ReadInternalClip(stream);
        else
            m_readError = kReadErrorDamaged;
    } else if (mode == 0) {
        image = ReadImage(reader);
    }
    switch (mode) {
    case 0:
        // A picture takes the place of the links; the RTF and text are read either way.
        if (!image)
            ReadLinks(reader, false);
        ReadRtf(reader);
        ReadText(reader);
        break;
    case 1:
        ReadLinks(reader, true);
        break;
    case 2:
        ReadText(reader);
        break;
    case 4:
        ReadRtf(reader);
        break;
    case 5:
        ReadLinks(reader, true);
        ReadText(reader);
        break;
    case 7:
        ReadImage(reader);
        break;
    default:
        break;
    }
    // The limit matters only when the text would be what is pasted. With a clip at hand the text
    // is kept as it is; without one, the RTF is dropped together with the refused text, so that
    // the same long line does not come in through it.
    if (m_pClip == nullptr && RefuseLongLines(m_text.GetUTF16Ptr(), static_cast<size_t>(m_text.GetLength()))) {
        m_text.Empty();
        m_rtf.Empty();
    }
}

// Measures the stretches between line ends. In "ab\r\ncde" they are 2, 0 and 3 long, so the
// longest is 3; the empty stretch inside "\r\n" does no harm. A line of exactly kLongestPastedLine
// units, 2097152, still passes.
bool CktClipboard::RefuseLongLines(const char16_t* text, size_t length)
{
    size_t longest = 0;
    size_t start = 0;
    // Runs one step past the text so that a last line without a line end is measured too. The
    // length test comes first, so text is not read there and may be null when length is 0.
    for (size_t at = 0; at <= length; ++at) {
        if (at < length && text[at] != u'\r' && text[at] != u'\n' && text[at] != u'\u2029')
            continue;
        longest = std::max(longest, at - start);
        start = at + 1;
    }
    if (longest <= static_cast<size_t>(kLongestPastedLine))
        return false;
    m_readError = kReadErrorLineTooLong;
    m_refusedLineLength = static_cast<int32_t>(std::min<size_t>(longest, INT32_MAX));
    return true;
}

// Deletes the clip and clears what was read once the outermost read ends, so pointers into the
// clip must not be kept beyond it. The read error, the refused length and the fast flag stay, and
// can be asked for until the next outermost BeginRead resets them.
void CktClipboard::EndRead()
{
    if (--m_readNesting > 0)
        return;
    // A surplus EndRead would leave the count below zero, and the next BeginRead would then take
    // itself for a nested one and read nothing.
    m_readNesting = 0;
    if (m_pClip != nullptr)
        m_pClip->Delete();
    m_pClip = nullptr;
    m_text.Empty();
    m_rtf.Empty();
    m_linkText.Empty();
    m_parentMap.clear();
    m_movedMap.RemoveAll();
    m_insertionMap.RemoveAll();
    m_originInstanceId = CktId();
    m_sourceMapId = CktId();
    m_writerId = CktId();
    m_trusted = false;
}

// Reads the header, decides on trust, takes over the ids, and then builds the clip from the
// payload, either as a picture or as XML objects. m_pClip stays null on failure, with the reason
// in m_readError where one is set.
void CktClipboard::ReadInternalClip(const std::vector<unsigned char>& stream)
{
    CktClipStream header;
    size_t payload = 0;
    const CktClipStream::EktReadResult result = header.Read(stream.data(), stream.size(), payload);
    if (result != CktClipStream::kReadOk) {
        m_readError = result == CktClipStream::kReadNotAClip ? kReadErrorNotAClip : kReadErrorDamaged;
        return;
    }
    // Trust comes from the bytes being a stream this process wrote, never from the ids inside.
    auto registered = CktClipboardSupport::ClipboardRegistry().find(header.clipboardId);
    // A private file passes without comparison. Otherwise the whole stream must equal the last
    // general one or what the named clipboard wrote; the id in the header only picks which
    // clipboard to compare with. The test for emptiness keeps two empty streams from counting as a
    // match.
    m_trusted = m_hasPrivateFile || (!stream.empty() && stream == CktClipboardSupport::LastGeneralStream()) ||
                (registered != CktClipboardSupport::ClipboardRegistry().end() && registered->second->m_written == stream);
    if (m_trusted)
        m_writerId = header.clipboardId;
    m_readKind = header.kind;
    m_sourceMapId = header.sourceMapId;
    m_originInstanceId = header.instanceId;
    m_parentMap = header.parents;
    // Turned round on purpose: a renewal of A to B is stored under B, so that the old id can be
    // looked up from the id an object has in the clip.
    for (const auto& [oldId, newId] : header.renewals)
        m_movedMap.SetAt(newId, oldId);
    // Without object kinds the payload is the bare bytes of a picture, not XML.
    if ((header.kind & CktClipStream::ObjectKinds) == 0) {
        if ((header.kind & CktClipStream::ImageKinds) != 0 && m_pDestination != nullptr) {
            const std::vector<unsigned char> bytes(stream.begin() + static_cast<std::ptrdiff_t>(payload), stream.end());
            MakeImageClip(bytes, ImageTypeOfKind(header.kind), header.imageWidth, header.imageHeight);
            if (m_pClip == nullptr) {
                m_readError = kReadErrorPicture;
                // No clip came of the picture, so the maps must not go on describing its objects.
                m_parentMap.clear();
                m_movedMap.RemoveAll();
            }
        }
        return;
    }
    CktApplicationOptions* options = CktApplication::GetOptions();
    // Leaving out full schema checking takes all of these together: a trusted stream, the instance
    // id of this process in the header, and the option switched on. Anything else, including
    // having no options object, gets the full check.
    const bool fast = m_trusted && header.instanceId == GetInstanceId() && options != nullptr &&
                      options->GetEnableFastClipboardReading();
    m_readFast = fast;
    CktXmlElement* read = nullptr;
    try {
        std::vector<unsigned char> bytes(stream.begin() + static_cast<std::ptrdiff_t>(payload), stream.end());
        CMemFile file(bytes.data(), static_cast<unsigned>(bytes.size()), 0);
        read = CktXmlElement::ReadFromFile(m_pDestination->GetContext(), &file, CString(XmlUtf16Encoding),
                                           fast ? SchemaValidationWithoutFullChecking : SchemaValidationFullChecking, nullptr);
        file.Detach();
        // Thrown only to reach the handler below, so that a wrong root element is cleaned up and
        // reported just like a parse or verification failure.
        if (read == nullptr || !read->IsKindOf(&CktDataModelClip::classCktDataModelClip))
            throw 0;
        // Runs in the fast case too, so the clip's own verification is not skipped along with the
        // schema check.
        static_cast<CktDataModelClip*>(read)->Verify(kDataModelVerificationClipRead);
    } catch (...) {
        // The element is not yet in m_pClip, so EndRead would not delete it.
        if (read != nullptr)
            read->Delete();
        m_readError = kReadErrorPayload;
        m_parentMap.clear();
        m_movedMap.RemoveAll();
        return;
    }
    m_pClip = static_cast<CktDataModelClip*>(read);
}

// Wraps the bytes in a new image object as the only object of a new clip. Bytes that do not decode
// leave m_pClip null without setting an error; callers test m_pClip afterwards. EndRead deletes
// the clip.
void CktClipboard::MakeImageClip(const std::vector<unsigned char>& bytes, EktImageType type, float width, float height)
{
    // The bytes must be a picture this program reads; anything else is no clip.
    std::unique_ptr<CktGraphicsImage> picture(CktGraphicsImage::CreateFromBytes(bytes.data(), bytes.size()));
    if (picture == nullptr || !picture->IsValid())
        return;
    // Without a size of its own the picture takes its natural size.
    if (width == 0.0f || height == 0.0f) {
        // Both sides are replaced even when only one is zero, so a header with 0 by 40 takes the
        // natural width and height together and keeps the proportions.
        width = picture->GetSize().width;
        height = picture->GetSize().height;
    }
    CktXmlContext* context = m_pDestination->GetContext();
    // The natural size may itself be missing; the image is then made without one.
    CktImage* image = width > 0.0f && height > 0.0f ? CktImage::New(context, width, height) : CktImage::New(context);
    CktXmlByteArray data;
    data.SetCount(bytes.size());
    std::copy(bytes.begin(), bytes.end(), data.GetData());
    image->GetImageDataProperty()->SetData(data);
    image->GetImageDataProperty()->m_imageType.SetValue(type);
    m_pClip = CktDataModelClip::New(context);
    m_pClip->AddObjectTail(image, nullptr, nullptr, CktDataModelClipObject::NoIndex);
    m_readKind = CktClipStream::KindPngImage;
}

// False both when no picture is offered and when it does not decode, but only the second sets
// kReadErrorPicture. In mode 0 BeginRead then goes on to the links.
bool CktClipboard::ReadImage(CktDataObject* reader)
{
    std::vector<unsigned char> data;
    if (m_pDestination == nullptr || !reader->IsDataAvailable(CktDataSource::FormatImage) ||
        !reader->GetData(CktDataSource::FormatImage, data))
        return false;
    const std::vector<unsigned char> png = PngBytesOf(data);
    if (png.empty()) {
        m_readError = kReadErrorPicture;
        return false;
    }
    // Zero for both sides asks MakeImageClip for the natural size, since a pasteboard picture
    // comes with no size of its own.
    MakeImageClip(png, kImageTypePngImage, 0.0f, 0.0f);
    return m_pClip != nullptr;
}

// Takes the first flavour that delivers data: the file list, then the wide URL, then the wide file
// name if the caller allows it. A flavour that was found ends the search even when its contents
// turn out unusable, leaving the link text empty.
void CktClipboard::ReadLinks(CktDataObject* reader, bool withFileNameW)
{
    std::vector<unsigned char> data;
    m_linkTextIsFileNames = false;
    if (reader->GetData(CktDataSource::FormatFileNames, data)) {
        m_linkTextIsFileNames = true;
        std::vector<CString> names;
        if (CktFileNameBlock::Parse(data, names))
            for (const CString& name : names)
                m_linkText += (m_linkText.IsEmpty() ? CString() : CString(u"\r\n")) + name;
        return;
    }
    if (reader->GetData(CktDataSource::FormatUrlW, data)) {
        // Another program's link is kept only when a map can link to it.
        const CString address = FromUtf16(data);
        if (IsLinkAddress(address))
            m_linkText = address;
        return;
    }
    // The file name is passed over when a narrow URL is offered, although that URL is not read
    // here.
    if (withFileNameW && !IsOffered(reader, CktDataSource::UrlName) &&
        reader->GetData(CktDataSource::RegisterFormat(CktDataSource::FileNameWName), data))
        m_linkText = FromUtf16(data);
}

bool CktClipboard::IsLinkAddress(const CString& address)
{
    // The desktop hands links as they are shown, not escaped.
    std::u16string escaped;
    for (int index = 0; index < address.GetLength(); ++index) {
        const char16_t unit = address.GetAt(index);
        if (unit < 0x80)
            escaped.push_back(unit);
        else
            escaped += u"%80";
    }
    return CktURL::IsValidURLString(CString(escaped.c_str(), static_cast<unsigned long>(escaped.size()))) ||
           CktBookmarkHyperlink::IsMapDocumentPath(address);
}

void CktClipboard::ReadText(CktDataObject* reader)
{
    std::vector<unsigned char> data;
    if (!reader->GetData(CktDataSource::FormatString, data))
        return;
    m_text = FromUtf8(data);
    // Applied to the plain text only; ReadRtf keeps its data as it came.
    CktStringUtilities::RemoveInvalidNotesCharacters(m_text);
}

void CktClipboard::ReadRtf(CktDataObject* reader)
{
    std::vector<unsigned char> data;
    if (reader->GetData(CktClipboardSupport::RtfFormat(), data))
        m_rtf = FromUtf8(data);
}

// Looks up the folder directly around the file, so a file one folder further down is judged by
// that inner folder. A relative path, a directory or a file that does not exist gives 0.
uint32_t CktClipboard::GetLibraryFolderKindOfFile(const CString& path)
{
    if (!CktPathUtilities::IsAbsoluteFilename(path) || !CktPathUtilities::FileNotDirectoryExists(path))
        return 0;
    // The library's folders hold folders: the file's own folder is the one looked up.
    const int slash = path.ReverseFind(CString(u"/"));
    // For "/lib/a.png" the last slash is at 4 and the folder is "/lib"; for "/a.png" it is at 0,
    // where cutting would leave an empty path, so the root is named instead.
    const CString folder = slash > 0 ? path.Left(static_cast<unsigned>(slash)) : CString(u"/");
    EktLibraryFolderKind kind = 0;
    return CktTemplatePackageList().FindPackageForPath(folder, kind) ? kind : 0;
}

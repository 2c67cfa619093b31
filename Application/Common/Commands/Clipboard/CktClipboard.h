// The clipboard engine behind copy, cut, paste, drag and drop: gathers document objects into a
// clip and writes it, with text and RTF outlines, through a data source; reads the flavours a
// pasteboard offers back and inserts them into the destination document. A short-lived object
// made on the stack for one command or one drag.
//
// Clip bytes are outside input: a stream is trusted (read without full schema checking, its
// writer's source objects reachable) only when it is byte for byte a stream this process wrote.
#pragma once

#include "CAtlMap.h"
#include "CString.h"
#include "CktId.h"
#include "EktImageType.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CktClipboardGraphicsRenderer;
class CktClipboardPreviewRenderer;
class CktBoundary;
class CktDataModelClip;
struct CktClipboardTopicPlace;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataObject;
class CktDataSource;
class CktDocument;
class CktGraphicsImage;
class CktImage;
class CktInkSketch;
class CktMarker;
class CktPasteboard;
class CktRelationship;
class CktHyperlink;
class CktTopic;

class CktClipboard {
public:
    using CktIdMap = CAtlMap<CktId, CktId>;
    using CktIdPairs = std::vector<std::pair<CktId, CktId>>;

    // Available formats.
    static constexpr uint32_t FormatInternal = 1;
    static constexpr uint32_t FormatText = 2;
    static constexpr uint32_t FormatLinks = 4;
    static constexpr uint32_t FormatPdf = 8;
    static constexpr uint32_t FormatFive = 16;
    static constexpr uint32_t FormatRtf = 32;
    static constexpr uint32_t FormatImage = 64;

    // Why the last read found no clip although one was offered.
    // kReadErrorPicture: a picture that does not decode, or is larger than a map takes.
    enum EktReadError {
        kReadErrorNone,
        kReadErrorNotAClip,
        kReadErrorDamaged,
        kReadErrorPayload,
        kReadErrorLineTooLong,
        kReadErrorPicture
    };

    // The longest line of outside text a paste takes, in UTF-16 units. Laying a paragraph out
    // takes the text engine about 100 bytes a character, so a longer line is refused whole.
    static constexpr int32_t kLongestPastedLine = 1 << 21;
    // The longest line of the text read last, when the read refused it.
    int32_t GetRefusedLineLength() const { return m_refusedLineLength; }

    // How a pasted picture goes onto a topic.
    enum EktImageTarget : uint32_t {
        kImageTargetBySource = 0,
        kImageTargetPicture = 1,
        kImageTargetShape = 2,
        kImageTargetIcon = 3
    };

    // Where pasted topics go.
    enum EktWhere { kWhereClipPlace = 0, kWhereSubTopics = 1, kWhereFloating = 2 };

    // A clipboard that carries objects inside the process (with the private file) or reads
    // and writes the general pasteboard.
    CktClipboard(CktDocument* source, CktDocument* destination, bool privateFile);
    CktClipboard(CktDocument* source, CktDataSource* dataSource);
    CktClipboard(CktDocument* destination, CktDataObject* dataObject);
    // A copy-only clipboard of no document: pictures of the notes view and the library.
    explicit CktClipboard(CktDataSource* dataSource);
    ~CktClipboard();
    CktClipboard(const CktClipboard&) = delete;
    CktClipboard& operator=(const CktClipboard&) = delete;

    // The pasteboard of the temporary writers and readers; null means the general one.
    void SetPasteboard(CktPasteboard* pasteboard) { m_pPasteboard = pasteboard; }
    void SetDataObject(CktDataObject* dataObject) { m_pDataObject = dataObject; }
    void SetDropEffect(uint32_t effect) { m_dropEffect = effect; }
    // Where the pictures of a copy come from; none means none is written.
    void SetPreviewRenderer(CktClipboardPreviewRenderer* renderer) { m_pPreviewRenderer = renderer; }
    void SetGraphicsRenderer(CktClipboardGraphicsRenderer* renderer) { m_pGraphicsRenderer = renderer; }
    CktClipboardGraphicsRenderer* GetGraphicsRenderer() const { return m_pGraphicsRenderer; }
    // Caches the picture's flavours: a page as PDF and as a PNG of the page, a bitmap as PNG.
    static void AddPictureFlavours(CktDataSource* dataSource, CktGraphicsImage* picture);

    // Writing.
    void BeginCopy();
    // False when the clip could not be written whole; nothing was then published.
    bool EndCopy();
    void CopyObject(CktDataModelObject* object, bool renewIds, bool anchor);
    // The whole of a map part: its central topic's first sub-topic, else the central topic,
    // with the map part's file as the file-name flavour instead of outlines and pictures.
    bool CopyMapPart(bool renewIds);
    // A hyperlink: its address as a URL and its text as plain text.
    bool CopyUrl(const CString& url, const CString& text);
    // A picture's own bytes as an image clip of the type, with the files it came from.
    bool CopyClip(EktImageType type, CktGraphicsImage* image, const std::vector<CString>& fileNames);
    // False once a commit of this clipboard failed.
    bool HasWriteFailed() const { return m_writeFailed; }
    const CktId& GetClipboardId() const { return m_clipboardId; }
    static const CktId& GetInstanceId();

    // Reading.
    uint32_t GetAvailableFormats(uint32_t* kind, CktIdPairs* parents, CktIdPairs* renewals, bool allFormats);
    bool IsFormatAvailable(uint32_t kind);
    void BeginRead(uint32_t mode);
    void EndRead();
    EktReadError GetReadError() const { return m_readError; }
    bool HasClip() const { return m_pClip != nullptr; }
    // The clip read holds a marker.
    bool HoldsMarkers() const;
    // The clip read was a stream this process wrote.
    bool IsTrustedClip() const { return m_trusted; }
    // The clip read was read without full schema checking.
    bool WasReadFast() const { return m_readFast; }
    // The ids the clip's objects had where they were copied from, and the map they came from;
    // none unless the clip read is one this process wrote.
    std::vector<CktId> GetTrustedSourceIds() const;
    // The document the trusted clip read was copied from, while the clipboard that wrote it
    // lives; else null.
    CktDocument* GetTrustedSourceDocument() const;
    // Tells the clipboard that wrote the trusted clip read that a drop into another map took
    // its objects as a move: their sources are for the writer to remove.
    void NoteMovedToOtherMap() const;
    // A drop into another map took what this clipboard wrote as a move.
    bool WasMovedToOtherMap() const { return m_movedToOtherMap; }
    const CktId& GetSourceMapId() const { return m_sourceMapId; }
    const CString& GetText() const { return m_text; }
    const CString& GetRtf() const { return m_rtf; }
    const CString& GetLinkText() const { return m_linkText; }
    // The kind of the library folder holding the one file the link text names (1 images,
    // 3 icons, 4 shapes ...); 0 when it names no single existing file in the library.
    uint32_t GetLibraryFolderKindOfSource() const;
    // The kind of the library folder holding an existing file; 0 for a file outside the library.
    static uint32_t GetLibraryFolderKindOfFile(const CString& path);
    // The link text's lines, empty ones left out.
    std::vector<CString> GetLinkLines() const;

    bool CanPaste();
    bool CanPasteOntoObject();
    bool HasTextOrLinks();
    bool HasText();
    bool HasAnyFormat();
    bool CanPasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool allowSelf,
                          bool allowSamePlace, uint32_t where);
    bool CanPasteOntoRelationship(CktRelationship* relationship, CktTopic* before, bool allowSelf, bool allowSamePlace);
    // One clipped object at most.
    bool CanPasteOntoBoundary(CktBoundary* boundary, bool allowSelf);

    // Pasting; each appends what it inserted to the result when one is given.
    // A picture becomes a new topic showing it (with image target 0 or 1 without text).
    bool PasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool assignIds, uint32_t where,
                       CktDataModelObjectCollection* result, uint32_t imageTarget = 0);
    bool PasteText(CktTopic* topic, CktDataModelObjectCollection* result);
    // As topics, but callouts of the relationship; links or text without rich text.
    bool PasteOntoRelationship(CktRelationship* relationship, CktTopic* before, bool assignIds, uint32_t imageTarget,
                               CktDataModelObjectCollection* result);
    // The first topic or picture becomes the boundary's summary topic (replacing the one it had);
    // without one, a summary topic of the link, the RTF's text or the text.
    bool PasteOntoBoundary(CktBoundary* boundary, bool assignIds, uint32_t imageTarget, CktDataModelObjectCollection* result);
    // A picture from the clip becomes the topic's picture, a boundary the topic's boundary (never
    // the central topic's); without an accepted object, RTF or text is appended to the topic's text.
    bool CanPasteOntoTopic(CktTopic* topic, bool allowOntoParent);
    // The first link, else the text, as the topic's hyperlink when it is a URL or a map's path.
    bool PasteHyperlink(CktTopic* topic, CktDataModelObjectCollection* result);
    // A clipped topic becomes the map's central topic (in place of the one it had); pictures,
    // markers and links go to the central topic, text is appended to its text.
    bool PasteOntoMap(bool assignIds, CktDataModelObjectCollection* result);
    // A clipped picture becomes the map's background picture.
    bool PasteAsBackground(CktDataModelObjectCollection* result);
    bool PasteOntoTopic(CktTopic* topic, bool assignIds, uint32_t imageTarget, CktDataModelObjectCollection* result);

    // A URL (a character past ASCII counting as its escape) or the path of a map document.
    static bool IsLinkAddress(const CString& address);
    // The address of a link to the topic in the document's file: by its bookmark name, else by
    // its identity.
    static CString MakeTopicLinkAddress(CktDocument* document, CktTopic* topic);
    // The outlines a copy writes for other programs.
    static CString MakeTextOutline(CktDocument* document, const std::vector<CktTopic*>& topics);
    static std::string MakeRtfOutline(CktDocument* document, const std::vector<CktTopic*>& topics);

private:
    void Initialize();
    void AddObject(CktDataModelObject* source, CktDataModelObject* clone, bool withReferences, bool anchor);
    bool HasParentEntry(const CktId& id) const;
    // The self and same-place rules of a paste into the owner's topics.
    bool CanPasteAt(const CktId& owner, CktTopic* reference, CktTopic* lastSub, CktTopic* lastFloating, bool allowSelf,
                    bool allowSamePlace);
    void CopyTopicRelationships(CktDataModelObject* object, bool renewIds);
    void CopyRelationship(CktRelationship* relationship, bool renewIds);
    void Renew(CktDataModelObject* clone, bool renewIds);
    bool Commit();
    bool WriteInternalClip(std::vector<unsigned char>& stream);
    std::vector<CktTopic*> CollectCopiedTopics();
    // The drag picture and the picture flavours of the copy.
    void WritePictures(CktDataSource* dataSource, const std::vector<CktTopic*>& topics);
    void ClearCopyState();
    // Writes the flavours cached in a clipboard's own data source to the pasteboard; a
    // caller's data source is left for the caller to write.
    bool Flush(CktDataSource& temporary, const std::vector<unsigned char>& stream);

    CktDataObject* OpenReader(CktDataObject& temporary);
    void ReadInternalClip(const std::vector<unsigned char>& stream);
    // A clip of one new image of the bytes; none when they are no picture this program reads.
    void MakeImageClip(const std::vector<unsigned char>& bytes, EktImageType type, float width, float height);
    // The pasteboard's picture as a PNG image clip.
    bool ReadImage(CktDataObject* reader);
    // The picture as the topic's picture (attached), its shape or an icon (used up and deleted);
    // an icon the topic does not take is refused, and the picture deleted too.
    enum EktImageApplied { kImageRefused, kImageUsedUp, kImageAttached };
    EktImageApplied ApplyImage(CktTopic* topic, CktImage* image, bool assignIds, uint32_t imageTarget);
    void ApplyImageAsShape(CktTopic* topic, CktImage* image);
    // Where an image goes by its source: an icon or a topic shape when the link text is one file
    // in a library folder of icons or shapes, else the topic's picture.
    uint32_t GetImageTargetOfSource() const;
    // The ink sketch as the topic's, in place of its picture.
    void ApplyInkSketch(CktTopic* topic, CktInkSketch* inkSketch, bool assignIds);
    // The marker's value on the topic, through the commands that set it.
    void ApplyMarker(CktTopic* topic, CktMarker* marker);
    void ReadLinks(CktDataObject* reader, bool withFileNameW);
    void ReadText(CktDataObject* reader);
    void ReadRtf(CktDataObject* reader);
    // Refuses outside text with a line longer than a paste takes; true when it did.
    bool RefuseLongLines(const char16_t* text, size_t length);
    void BeginPaste();
    void EndPaste();
    void AssignIds(CktDataModelObject* object);
    // A relationship from the clip waits until everything else is inserted.
    bool HoldRelationship(CktDataModelObject* object, bool assignIds);
    void ReconnectRelationships(CktDataModelObjectCollection* result);
    bool AppendTextFallback(CktTopic* topic, CktDataModelObjectCollection* result);
    // One topic a link, linked to it; its text the first line of the text, else the file's name,
    // else the address.
    bool LinksToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result);
    // Clip objects, else links, RTF or text, as topics of the topic or callouts of the relationship.
    bool PasteTopics(CktTopic* topic, CktRelationship* relationship, CktTopic* before, CktTopic* floatingBefore, bool assignIds,
                     uint32_t where, CktDataModelObjectCollection* result, uint32_t imageTarget);
    // The first link (else the text) as the topic's hyperlink, when it is a URL or a map's path.
    bool PasteLinkOntoTopic(CktTopic* topic, CktDataModelObjectCollection* result);
    // The link of one line of the link text: a file path taken as it is when the line is a
    // file name, else the address parsed as typed; null when there is none to store.
    CktHyperlink* MakeLinkOfLine(const CString& line, bool fileName) const;
    bool TextToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result);
    bool RtfToTopics(const CktClipboardTopicPlace& place, CktTopic* before, CktDataModelObjectCollection* result);
    // The outline level of each line from the paragraphs' indents; empty when the lines do not
    // stand in by two or more amounts.
    static std::vector<int32_t> LevelsOfIndents(const std::vector<int32_t>& indents, const std::vector<std::u16string>& lines);
    // Whether the plain text has lines indented under others.
    static bool HasOutline(const CString& text);

    CktDocument* m_pSource = nullptr;
    CktDocument* m_pDestination = nullptr;
    bool m_hasPrivateFile = false;
    std::vector<unsigned char> m_privateFile;
    CktDataSource* m_pDataSource = nullptr;
    CktDataObject* m_pDataObject = nullptr;
    CktPasteboard* m_pPasteboard = nullptr;
    uint32_t m_dropEffect = 0;
    CktId m_sourceMapId;
    CktIdPairs m_parentMap;
    CktIdMap m_renewalMap;
    CktIdMap m_movedMap;
    CktIdMap m_insertionMap;
    std::vector<CktRelationship*> m_pendingRelationships;
    int32_t m_copyNesting = 0;
    int32_t m_readNesting = 0;
    CktDataModelClip* m_pClip = nullptr;
    CString m_text;
    CString m_rtf;
    CString m_linkText;
    // The link text is a list of file paths (from a file manager or a URI list): each a link
    // to its file whatever characters it holds.
    bool m_linkTextIsFileNames = false;
    CktDataModelObject* m_pAnchor = nullptr;
    bool m_wholeDocument = false;
    CktClipboardPreviewRenderer* m_pPreviewRenderer = nullptr;
    CktClipboardGraphicsRenderer* m_pGraphicsRenderer = nullptr;
    CktId m_clipboardId;
    CktId m_originInstanceId;
    // The clipboard that wrote the trusted clip read.
    CktId m_writerId;
    bool m_movedToOtherMap = false;
    uint32_t m_readKind = 0;
    bool m_trusted = false;
    bool m_readFast = false;
    bool m_writeFailed = false;
    EktReadError m_readError = kReadErrorNone;
    int32_t m_refusedLineLength = 0;
    // The last internal clip stream this clipboard wrote.
    std::vector<unsigned char> m_written;
};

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

#include <cstdint>
#include <utility>
#include <vector>

class CktDataModelClip;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataObject;
class CktDataSource;
class CktDocument;
class CktPasteboard;
class CktRelationship;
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
    enum EktReadError { kReadErrorNone, kReadErrorNotAClip, kReadErrorDamaged, kReadErrorPayload };

    // Where pasted topics go.
    enum EktWhere { kWhereClipPlace = 0, kWhereSubTopics = 1, kWhereFloating = 2 };

    // A clipboard that carries objects inside the process (with the private file) or reads
    // and writes the general pasteboard.
    CktClipboard(CktDocument* source, CktDocument* destination, bool privateFile);
    CktClipboard(CktDocument* source, CktDataSource* dataSource);
    CktClipboard(CktDocument* destination, CktDataObject* dataObject);
    ~CktClipboard();
    CktClipboard(const CktClipboard&) = delete;
    CktClipboard& operator=(const CktClipboard&) = delete;

    // The pasteboard of the temporary writers and readers; null means the general one.
    void SetPasteboard(CktPasteboard* pasteboard) { m_pPasteboard = pasteboard; }
    void SetDataObject(CktDataObject* dataObject) { m_pDataObject = dataObject; }
    void SetDropEffect(uint32_t effect) { m_dropEffect = effect; }

    // Writing.
    void BeginCopy();
    // False when the clip could not be written whole; nothing was then published.
    bool EndCopy();
    void CopyObject(CktDataModelObject* object, bool renewIds, bool anchor);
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
    // The clip read was a stream this process wrote.
    bool IsTrustedClip() const { return m_trusted; }
    // The ids the clip's objects had where they were copied from, and the map they came from;
    // none unless the clip read is one this process wrote.
    std::vector<CktId> GetTrustedSourceIds() const;
    const CktId& GetSourceMapId() const { return m_sourceMapId; }
    const CString& GetText() const { return m_text; }
    const CString& GetRtf() const { return m_rtf; }
    const CString& GetLinkText() const { return m_linkText; }

    bool CanPaste();
    bool CanPasteOntoObject();
    bool HasTextOrLinks();
    bool HasText();
    bool HasAnyFormat();
    bool CanPasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool allowSelf,
                          bool allowSamePlace, uint32_t where);

    // Pasting; each appends what it inserted to the result when one is given.
    bool PasteAsTopics(CktTopic* topic, CktTopic* before, CktTopic* floatingBefore, bool assignIds, uint32_t where,
                       CktDataModelObjectCollection* result);
    bool PasteText(CktTopic* topic, CktDataModelObjectCollection* result);
    // A boundary from the clip becomes the topic's boundary (never the central topic's); without
    // an accepted object, RTF or text is appended to the topic's text.
    bool CanPasteOntoTopic(CktTopic* topic, bool allowOntoParent);
    bool PasteOntoTopic(CktTopic* topic, bool assignIds, uint32_t imageTarget, CktDataModelObjectCollection* result);

    // The outlines a copy writes for other programs.
    static CString MakeTextOutline(CktDocument* document, const std::vector<CktTopic*>& topics);
    static std::string MakeRtfOutline(CktDocument* document, const std::vector<CktTopic*>& topics);

private:
    void Initialize();
    void AddObject(CktDataModelObject* source, CktDataModelObject* clone, bool withReferences, bool anchor);
    bool HasParentEntry(const CktId& id) const;
    void CopyTopicRelationships(CktDataModelObject* object, bool renewIds);
    void CopyRelationship(CktRelationship* relationship, bool renewIds);
    void Renew(CktDataModelObject* clone, bool renewIds);
    bool Commit();
    bool WriteInternalClip(std::vector<unsigned char>& stream);
    std::vector<CktTopic*> CollectCopiedTopics();
    void ClearCopyState();

    CktDataObject* OpenReader(CktDataObject& temporary);
    void ReadInternalClip(const std::vector<unsigned char>& stream);
    void ReadLinks(CktDataObject* reader, bool withFileNameW);
    void ReadText(CktDataObject* reader);
    void ReadRtf(CktDataObject* reader);
    void BeginPaste();
    void EndPaste();
    void AssignIds(CktDataModelObject* object);
    // A relationship from the clip waits until everything else is inserted.
    bool HoldRelationship(CktDataModelObject* object, bool assignIds);
    void ReconnectRelationships(CktDataModelObjectCollection* result);
    bool AppendTextFallback(CktTopic* topic, CktDataModelObjectCollection* result);
    bool TextToTopics(CktTopic* parent, bool floating, CktTopic* before, CktDataModelObjectCollection* result);
    bool RtfToTopics(CktTopic* parent, bool floating, CktTopic* before, CktDataModelObjectCollection* result);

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
    CktDataModelObject* m_pAnchor = nullptr;
    CktId m_clipboardId;
    CktId m_originInstanceId;
    uint32_t m_readKind = 0;
    bool m_trusted = false;
    bool m_writeFailed = false;
    EktReadError m_readError = kReadErrorNone;
    // The last internal clip stream this clipboard wrote.
    std::vector<unsigned char> m_written;
};

// What belongs to one open document besides hosting its object tree: the map, the views, the
// binder, processor and command states, and the default style. It listens to its own
// document's events to keep the window's edited mark and the central-topic flag up to date.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "CktDataModelLibUtilities.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktClipboard;
class CktCommandProcessor;
class CktCommandStateManager;
class CktCrc32;
class CktDocument;
class CktDocumentCache;
class CktExternalDocumentCache;
class CktDocumentCommandBinder;
class CktDocumentTimeStamp;
class CktDocumentView;
class CktDocumentGroupProperty;
class CktDocumentStorage;
class CktEvent;
class CktHostDocument;
class CktImageDecodeBudget;
class CktMap;
class CktMarkersSet;
class CktMarkersSetGroupProperty;
class CktStyle;
class CktStyleGroupProperty;
class CktTopic;
class CktView;

class CktDocumentImpl : public CObject {
    DECLARE_RUNTIME_CLASS(CktDocumentImpl)
public:
    // The host document is null for documents without a window.
    CktDocumentImpl(CktDocument* document, CktHostDocument* hostDocument);
    ~CktDocumentImpl() override;
    CktDocumentImpl(const CktDocumentImpl&) = delete;
    CktDocumentImpl& operator=(const CktDocumentImpl&) = delete;

    CktHostDocument* GetHostDocument() const { return m_pHostDocument; }
    // The pixels the document's pictures may hold decoded; its pictures share it.
    const std::shared_ptr<CktImageDecodeBudget>& GetImageDecodeBudget() const { return m_imageDecodeBudget; }
    CktDocumentCommandBinder* GetCommandBinder() const { return m_pBinder.get(); }
    CktCommandProcessor* GetCommandProcessor() const { return m_pProcessor.get(); }
    CktCommandStateManager* GetCommandStateManager() const { return m_pStateManager.get(); }

    // Views: slots by index, empty slots null.
    CktView* GetView(uint32_t viewIndex) const;
    CktDocumentView* GetDocumentView(uint32_t viewIndex) const;
    bool IsValidView(uint32_t viewIndex) const;
    uint32_t GetViewsArraySize() const { return static_cast<uint32_t>(m_views.size()); }
    uint32_t GetFreeViewIndex() const;
    void AddView(CktDocumentView* view);
    void SetViewAt(CktDocumentView* view, uint32_t viewIndex);
    void RemoveView(CktDocumentView* view);
    CktView* GetActiveView() const;
    CktDocumentView* GetActiveDocumentView() const;
    int32_t GetActiveViewIndex() const { return m_activeViewIndex; }
    // Publishes 48 when the view becomes active, and makes the document the application's
    // active document when it is one of the host application's documents.
    void SetActiveView(CktDocumentView* view);

    CktMap* GetMap() const { return m_pMap; }
    bool IsMapAttached() const { return m_centralTopic && m_pMap != nullptr; }
    CktTopic* GetCentralTopic() const;
    // Attaches the map as the document's, and marks the window clean.
    void AttachMap(CktMap* map);
    // Attaches the map in place of another one, and marks the window edited.
    void AttachReplacementMap(CktMap* map);
    // Detaches the map and deletes it.
    void DetachMap();
    CktDocumentGroupProperty* GetDocumentGroupProperty() const;

    // The style sheet of the bundle's "DefaultStyle", read on first request; null while it
    // cannot be read (each request tries again).
    CktStyleGroupProperty* GetDefaultStyleGroupProperty();
    // Gives the style sheet to the map, after the root, callout, label and org-chart topic
    // defaults it lacks (with their sub-topic levels 0 to 4) were copied from the default style.
    void SetStyleGroupProperty(CktStyleGroupProperty* styleGroup);
    // Whether the style sheet has the root, callout, label and org-chart topic defaults.
    static bool HasAllTopicDefaults(CktStyleGroupProperty* styleGroup);
    // Attaches clones of the defaults' topic groups of those kinds that the style sheet lacks,
    // with their sub-topic groups of levels 0 to 4.
    static void CopyMissingTopicDefaults(CktStyleGroupProperty* styleGroup, CktStyleGroupProperty* defaults);
    void AttachStyle(CktStyle* style);
    void SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* group);
    void AttachMarkersSet(CktMarkersSet* markersSet);

    // The storage, made on first request with the application's version text.
    CktDocumentStorage* GetStorage();

    // The kind of document, as the storage read or made it.
    EktDocumentType GetDocumentType() const { return m_documentType; }
    // Renews the preview picture before a document of the type is written; installed by the
    // layer that draws maps.
    using PreviewUpdater = void (*)(CktDocument* document, EktDocumentType type);
    static void SetPreviewUpdater(PreviewUpdater updater);
    void SetDocumentType(EktDocumentType type) { m_documentType = type; }
    bool IsMapDocument() const;
    bool IsMapTemplateDocument() const;
    bool IsMapPartDocument() const;
    bool IsStyleDocument() const;
    bool IsMarkersSetDocument() const;
    // The window's path; a document without a window has none until the storage gives it one.
    CString GetPath() const;
    // The folder of the path, else the option "DocumentDirectory".
    CString GetFolder() const;
    // The central topic's own text, else the window's name; the file name instead with
    // "TabShowFilename".
    CString GetTitle() const;

    uint32_t GetTopicCount() const;
    uint32_t GetRelationshipCount() const;
    uint32_t GetBoundaryCount() const;
    // Topics with a picture, with notes, with a link.
    uint32_t GetImageCount() const;
    uint32_t GetNotesCount() const;
    uint32_t GetHyperlinkCount() const;
    // Per topic with text: one word plus one per space.
    uint32_t GetWordCount() const;
    // What one topic adds to each count above.
    static uint32_t ImagesOf(CktTopic* topic);
    static uint32_t NotesOf(CktTopic* topic);
    static uint32_t HyperlinksOf(CktTopic* topic);
    static uint32_t WordsOf(CktTopic* topic);

    // The picture of the image library with that checksum, by the list "ImageLibraryChecksums.txt"
    // of the library's Images folder; null when it is not listed.
    CObject* GetLibraryImageObject(const CktCrc32& checksum);

    // When the document last changed, by kind of change.
    CktDocumentTimeStamp* GetTimeStamp() const { return m_pTimeStamp.get(); }
    // Made when a map is attached; none before, or without the editing commands.
    CktClipboard* GetClipboard() const { return m_clipboard.get(); }
    // What the document keeps beside its tree, made on first request.
    CktDocumentCache* GetDocumentCache();
    // The document cache's external cache, made on first request.
    CktExternalDocumentCache* GetExternalDocumentCache();

    // When the selection last changed (milliseconds since the epoch), 0 before.
    int64_t GetSelectionTime() const { return m_selectionTime; }

private:
    static void OnEvent(CktEvent* event, void* context);
    void HandleEvent(CktEvent* event);
    void MarkModified(bool modified);
    void AttachMapInternal(CktMap* map);
    void MergeMissingDefaults(CktStyleGroupProperty* styleGroup);
    uint32_t CountObjectsOfType(const void* typeMap) const;
    uint32_t SumOverTopics(uint32_t (*count)(CktTopic* topic)) const;

    CktDocument* m_pDocument;
    CktHostDocument* m_pHostDocument;
    CktMap* m_pMap = nullptr;
    CktStyleGroupProperty* m_pDefaultStyleGroup = nullptr;
    bool m_centralTopic = false;
    std::unique_ptr<CktDocumentCommandBinder> m_pBinder;
    std::unique_ptr<CktCommandProcessor> m_pProcessor;
    std::unique_ptr<CktCommandStateManager> m_pStateManager;
    int32_t m_activeViewIndex = -1;
    std::vector<CktDocumentView*> m_views;
    EktDocumentType m_documentType = static_cast<EktDocumentType>(0);
    int64_t m_selectionTime = 0;
    std::unique_ptr<CktDocumentStorage> m_pStorage;
    std::unique_ptr<CktDocumentTimeStamp> m_pTimeStamp;
    std::unique_ptr<CktDocumentCache> m_pDocumentCache;
    std::shared_ptr<CktImageDecodeBudget> m_imageDecodeBudget;
    std::shared_ptr<CktClipboard> m_clipboard;
};

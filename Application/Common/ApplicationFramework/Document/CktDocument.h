// An open document as the platform-neutral core sees it, and the host of its object tree: every
// change the data model reports becomes an event on the document's publisher, undo deltas go to
// its command processor, and the rest is handed to its implementation.
#pragma once

#include "CString.h"
#include "CktDataModelHost.h"

#include <cstdint>
#include <memory>
#include <vector>

class CktClipboard;
class CktCommandProcessor;
class CktCommandStateManager;
class CktDocumentCache;
class CktExternalDocumentCache;
class CktDocumentCommandBinder;
class CktDocumentGroupProperty;
class CktDocumentImpl;
class CktDocumentStorage;
class CktDocumentTimeStamp;
class CktDocumentView;
class CktEvent;
class CktEventPublisher;
class CktHostDocument;
class CktMarkersSet;
class CktMarkersSetGroupProperty;
class CktStyle;
class CktTopic;
class CktTopicCache;
class CktView;

class CktDocument : public CktDataModelHost {
    DECLARE_RUNTIME_CLASS(CktDocument)
public:
    CktDocument(CktHostDocument* hostDocument, bool readingReduced);
    // Sets the closing flag first, then deletes the implementation (with the map), the
    // publisher and the context.
    ~CktDocument() override;

    // CktDataModelHost
    CktXmlContext* GetContext() override { return m_pContext.get(); }
    CktMap* GetMap() override;
    CktStyleGroupProperty* GetDefaultStyleGroupProperty() override;
    bool IsReadingReducedDataModel() override { return m_readingReduced; }
    bool IsDocumentDataModelObject(CktDataModelObject* object) override;
    bool IsValidView(uint32_t viewIndex) override;
    uint32_t GetViewsArraySize() override;
    void SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty* viewGroup) override;
    CktSelectionProperty* GetActiveViewSelectionProperty() override;
    void EmitRollbackDeltaToHead(CktDelta* delta) override;
    void EmitRollbackDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollbackDelta() override;
    void EmitRollforwardDeltaToHead(CktDelta* delta) override;
    void EmitRollforwardDeltaToTail(CktDelta* delta) override;
    CktDelta* GetLastEmittedRollforwardDelta() override;
    bool IsEmittingRollforwardDeltasEnabled() override;
    bool IsEmittingRollbackDeltasEnabled() override;
    bool IsCustomPropertyEmittingChangeRollbackDeltas(const CString& uri) override;
    bool IsCustomPropertyModifyingDocument(const CString& uri) override;
    void NoteObjectAddedForRollback(CktDataModelObject* object) override;
    bool IsRemovedByRollback(CktDataModelObject* object) override;
    CObject* CreateImageObject() override;
    CObject* CreateImageObject(const unsigned char* bytes, uint32_t count) override;
    CObject* CloneImageObject(CObject* image) override;
    CObject* GetUnknownImageObject() override;
    uint32_t GetImageObjectFileLength(CObject* image) override;
    void LoadImageObjectFromFile(CObject* image, CFile* file) override;
    void SaveImageObjectToFile(EktImageType type, CObject* image, CFile* file, bool flag) override;
    void GetImageObjectSize(CObject* image, float& width, float& height) override;
    CObject* GetAlternateImage(CktImage* image, EktImageType& type) override;
    CObject* GetAlternateImage(CObject* image, EktImageType& type) override;
    CObject* GetLibraryImageObjectForChecksum(const CktCrc32& checksum) override;
    CString GetImageObjectName(CObject* image) override;
    bool IsSavingAlternateImages() override;
    void InitializeDrivers(CktDataModelObject* object, CAtlArray<CktDataModelObjectDriver*>& drivers) override;
    bool IsNativeSchemasWritingEnabled() override;
    bool IsForeignSchemasWritingEnabled() override;
    bool IsNativeSchemasReadingEnabled() override;
    bool IsForeignSchemasReadingEnabled() override;
    CObject* GetStockIconImageObjectForIconType(EktIconType type) override;
    CObject* GetUnknownCustomIconImageObject() override;
    bool IsClosing() override { return m_closing; }

    void PublishEvent(CktEvent* event);
    CktEventPublisher* GetEventPublisher() const { return m_pPublisher; }
    // The context in which the document's objects are made. The one it replaces is kept until
    // the document goes: what was made in it may still be referred to (the cached default style).
    void SetContext(std::unique_ptr<CktXmlContext> context);
    // Makes a context the document replaced its context again, and deletes the current one;
    // nothing when the document did not keep that context.
    void ReinstateContext(CktXmlContext* context);
    CktDocumentImpl* GetImpl() const { return m_pImpl; }
    CktDocumentStorage* GetStorage() const;

    CktHostDocument* GetHostDocument() const;
    CktDocumentCommandBinder* GetCommandBinder() const;
    CktCommandStateManager* GetCommandStateManager() const;
    CktCommandProcessor* GetCommandProcessor() const;
    // The document's clipboard, made when its map was attached; null before.
    CktClipboard* GetClipboard() const;
    // The keeper of the opened attachments' temporary files, owned and deleted first when the
    // document goes; made by its own class on first use.
    CObject* GetOpenAttachmentManager() const { return m_pOpenAttachmentManager; }
    void SetOpenAttachmentManager(CObject* manager) { m_pOpenAttachmentManager = manager; }
    CktView* GetActiveView() const;
    int32_t GetActiveViewIndex() const;
    CktView* GetView(uint32_t viewIndex) const;
    uint32_t GetFreeViewIndex() const;
    void AddView(CktDocumentView* view);
    void SetViewAt(CktDocumentView* view, uint32_t viewIndex);
    void RemoveView(CktDocumentView* view);
    void SetActiveView(CktDocumentView* view);
    CktTopic* GetCentralTopic() const;
    bool IsMapAttached() const;
    void AttachMap(CktMap* map);
    void AttachReplacementMap(CktMap* map);
    void DetachMap();
    void SetStyleGroupProperty(CktStyleGroupProperty* styleGroup);
    void AttachStyle(CktStyle* style);
    void SetMarkersSetGroupProperty(CktMarkersSetGroupProperty* group);
    void AttachMarkersSet(CktMarkersSet* markersSet);
    CktDocumentGroupProperty* GetDocumentGroupProperty() const;
    bool IsStyleDocument() const;
    bool IsMapPartDocument() const;
    bool IsMapTemplateDocument() const;
    bool IsMapDocument() const;
    bool IsMarkersSetDocument() const;
    CString GetPath() const;
    CString GetFolder() const;
    CString GetTitle() const;
    uint32_t GetTopicCount() const;
    uint32_t GetRelationshipCount() const;
    uint32_t GetBoundaryCount() const;
    uint32_t GetImageCount() const;
    uint32_t GetNotesCount() const;
    uint32_t GetHyperlinkCount() const;
    uint32_t GetWordCount() const;
    // Every count above, from one walk over the document's objects.
    struct Statistics {
        uint32_t topics = 0;
        uint32_t relationships = 0;
        uint32_t boundaries = 0;
        uint32_t images = 0;
        uint32_t notes = 0;
        uint32_t hyperlinks = 0;
        uint32_t words = 0;
    };
    Statistics GetStatistics() const;
    bool IsExternalDocument() const { return m_external; }
    // The first topic that the view (else the active view, else the first valid view) shows,
    // starting at the central topic; null without a view.
    CktTopic* GetFirstVisibleTopic(CktDocumentView* view);
    // When the document last changed, by kind of change.
    CktDocumentTimeStamp* GetTimeStamp() const;
    // What the document keeps beside its tree, made on first request.
    CktDocumentCache* GetDocumentCache() const;
    // The document cache's external cache, for a document marked external; none otherwise.
    CktExternalDocumentCache* GetExternalDocumentCache() const;
    // The topic's cache, made and hung on the topic on first request.
    CktTopicCache* GetTopicCache(CktTopic* topic);

protected:
    void OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void OnUnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void OnSelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void OnSelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void OnValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnBeforeValuePropertyModified(CktDataModelValueProperty* property) override;
    void OnObjectRemoved(CktDataModelObject* object) override;
    void OnBeforeObjectRemoved(CktDataModelObject* object) override;
    void OnObjectAdded(CktDataModelObject* object) override;
    void OnBeforeObjectAdded(CktDataModelObject* object) override;
    void OnStyleModified(CktDataModelValueProperty* property) override;
    void OnMarkersSetGroupModified() override;
    void OnDocumentGroupModified() override;

private:
    CObject* m_pOpenAttachmentManager = nullptr;
    void PublishObjectEvent(uint32_t id, CObject* object);

    CString m_string;
    std::unique_ptr<CktXmlContext> m_pContext;
    std::vector<std::unique_ptr<CktXmlContext>> m_retiredContexts;
    CktEventPublisher* m_pPublisher = nullptr;
    CktDocumentImpl* m_pImpl = nullptr;
    bool m_readingReduced;
    bool m_external = false;
    bool m_closing = false;
};

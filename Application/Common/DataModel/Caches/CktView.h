// A view of a document: its index in the document's views, under which every object keeps the
// view's group (selection, zoom, collapsed and hidden state) and the view's cache objects, and
// the tests of which objects the view shows. The map-view controller is the concrete view;
// this base answers the document's questions and makes the plain caches.
#pragma once

#include "CktDocumentView.h"
#include "CktFloatRect.h"

#include "CktTopicAncestryScope.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CktBoundary;
class CktBoundaryViewCache;
class CktCommandBinder;
class CktCommandStateManager;
class CktDataModelObject;
class CktDocument;
class CktHostView;
class CktMapViewGroupProperty;
class CktObjectViewCache;
class CktRelationship;
class CktRelationshipViewCache;
class CktTopic;
class CktTopicViewCache;
class CktViewCache;
class CktVisibilityStyleProperty;
class CktDataModelProperty;


class CktView : public CktDocumentView {
    DECLARE_RUNTIME_CLASS(CktView)
public:
    explicit CktView(uint32_t viewIndex = 0);
    CktView(CktDocument* document, CktHostView* hostView, uint32_t viewIndex);
    ~CktView() override;
    CktView(const CktView&) = delete;
    CktView& operator=(const CktView&) = delete;

    CktDocument* GetDocument() const { return m_pDocument; }
    CktHostView* GetHostView() const { return m_pHostView; }
    CktCommandStateManager* GetCommandStateManager() const { return m_pCommandStateManager.get(); }

    // CktDocumentView
    CktView* GetView() override { return this; }
    CktTopic* GetFirstVisibleTopic(CktTopic* start) override;

    virtual CktCommandBinder* GetCommandBinder();
    // A concrete view sets itself up and takes itself down with these; the base does nothing.
    virtual void Initialize();
    virtual void Detach();
    virtual void Draw();
    virtual void ScrollToObject(CktDataModelObject* object);
    virtual bool GetSelectionBounds(CktFloatRect& bounds);
    virtual void GetMapBounds(CktFloatRect& bounds);
    virtual CktFloatRect GetObjectBounds(CktDataModelObject* object);

    // Whether the view shows the object: topics, relationships and boundaries by their own
    // tests, every other object not.
    virtual bool IsObjectVisible(CktDataModelObject* object, bool ignoreCollapsed);
    virtual bool IsRelationshipVisible(CktRelationship* relationship, bool ignoreCollapsed);
    virtual bool IsBoundaryVisible(CktBoundary* boundary, bool ignoreCollapsed);
    virtual bool AreCalloutsCollapsible();
    virtual bool IsTopicVisible(CktTopic* topic, bool ignoreCollapsed);

    virtual std::unique_ptr<CktTopicViewCache> CreateTopicViewCache(CktTopic* topic);
    virtual std::unique_ptr<CktRelationshipViewCache> CreateRelationshipViewCache(CktRelationship* relationship);
    virtual std::unique_ptr<CktBoundaryViewCache> CreateBoundaryViewCache(CktBoundary* boundary);
    virtual std::unique_ptr<CktViewCache> CreateViewCache();

    // Made through CreateViewCache on first request.
    CktViewCache* GetViewCache();
    CktTopic* GetCentralTopic() const;
    CktMapViewGroupProperty* GetMapViewGroupProperty() const;
    CktDataModelProperty* GetObjectViewGroupProperty(CktDataModelObject* object) const;
    // The cache hung on the object's view group, made by the factory on first request.
    CktTopicViewCache* GetTopicViewCache(CktTopic* topic);
    CktRelationshipViewCache* GetRelationshipViewCache(CktRelationship* relationship);
    CktBoundaryViewCache* GetBoundaryViewCache(CktBoundary* boundary);
    // By the object's class; null for anything but a topic, boundary or relationship.
    CktObjectViewCache* GetObjectViewCache(CktDataModelObject* object);

    // The caches of topics a command takes out of the document, kept while nothing else
    // happens: the undo that brings the very same topics back gives them back (measured,
    // placed nowhere); any other change drops them. Only a view that follows commands keeps.
    bool IsKeepingLeftCaches() const { return m_leftCachesState == kLeftCachesTaking; }
    void KeepLeftCache(std::unique_ptr<CktTopicViewCache> cache);
    size_t GetLeftCacheCount() const { return m_leftCaches.size(); }
    void DropLeftCaches();

    // The topic's state in this view, read without making anything: hidden by a filter,
    // collapsed, faded.
    bool IsTopicHiddenInView(CktTopic* topic) const;
    bool IsTopicCollapsedInView(CktTopic* topic) const;
    bool IsTopicFadedInView(CktTopic* topic) const;
    // The document's visibility style (made on first request), or null without a map.
    CktVisibilityStyleProperty* GetVisibilityStyle() const;

    // While one lives, a pass over the map (layout, drawing) finds each topic's visibility and
    // its place under its ancestors once; any change to a topic drops what was kept.
    class KeptAncestry {
    public:
        explicit KeptAncestry(CktView* view);
        ~KeptAncestry();
        KeptAncestry(const KeptAncestry&) = delete;
        KeptAncestry& operator=(const KeptAncestry&) = delete;

    private:
        CktView* m_pView;
        CktTopicAncestryScope m_topics;
    };

protected:
    enum : uint8_t { kLeftCachesOff, kLeftCachesTaking, kLeftCachesWaiting, kLeftCachesReturning };
    // A command starts (not an undo): what it takes out is kept from here.
    void StartTakingLeftCaches();
    // An undo starts: the kept caches go back to their topics, if they wait for it.
    void StartReturningLeftCaches();
    // The command ended: what it took waits for the next; what an undo did not give back goes.
    void EndLeftCachesCommand();
    // A kept cache back on its topic, before the view reads it.
    virtual void OnLeftCacheReturned(CktTopicViewCache* cache);

    // The caches this view hung on the document's objects go with it: a later view of the same
    // index makes its own.
    void DropObjectViewCaches();
    // The base walk of IsTopicVisible; a print view leaves out the view's hiding and the
    // document's visibility style. parentShown: the topic's parent topic is known to be shown,
    // so the walk ends there.
    bool IsTopicVisibleInternal(CktTopic* topic, bool ignoreCollapsed, bool printing, bool parentShown = false);

    std::unique_ptr<CktViewCache> m_pViewCache;
    // Visibility kept while a KeptAncestry lives: by topic, a bit per (ignoreCollapsed,
    // printing) known and one per answer. Open addressing over a power-of-two number of slots;
    // a slot of another generation is empty, so that a pass over a large map neither allocates
    // nor frees per topic.
    struct KeptVisibilitySlot {
        const CktTopic* topic = nullptr;
        uint32_t generation = 0;
        uint8_t bits = 0;
    };
    // The topic's kept bits, 0 when none are kept.
    uint8_t FindKeptVisibility(const CktTopic* topic) const;
    void KeepVisibility(const CktTopic* topic, uint8_t bits);
    void ClearKeptVisibility();
    void GrowKeptVisibility();
    std::vector<KeptVisibilitySlot> m_keptVisibility;
    size_t m_keptVisibilityUsed = 0;
    uint32_t m_keptVisibilityGeneration = 1;
    uint64_t m_keptVisibilityChanges = 0;
    uint32_t m_keepingVisibility = 0;
    std::unordered_map<const CktTopic*, std::unique_ptr<CktTopicViewCache>> m_leftCaches;
    uint8_t m_leftCachesState = kLeftCachesOff;
    CktHostView* m_pHostView = nullptr;
    CktDocument* m_pDocument = nullptr;
    std::unique_ptr<CktCommandStateManager> m_pCommandStateManager;

private:
    std::unique_ptr<CktTopicViewCache> TakeLeftCache(CktTopic* topic);
    bool IsTopicVisibleWalk(CktTopic* topic, bool ignoreCollapsed, bool printing, bool parentShown);
};

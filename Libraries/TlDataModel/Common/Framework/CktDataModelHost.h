// The interface between a document's object tree and the application that owns it: the
// context in which objects are made, the switches of reading, writing and undo, the image
// objects the model keeps as opaque pointers, the registry of the objects in the document,
// and the events of every change with their overridable hooks. The application's document
// implements it; CktDefaultDataModelHost answers no, zero or nothing.
#pragma once

#include "CAtlArray.h"
#include "CAtlMap.h"
#include "CObject.h"
#include "CktDataModelHostInternal.h"
#include "CktDataModelObjectRegistry.h"
#include "CktIconSignature.h"
#include "CktId.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFile;
class CString;
class CktCrc32;
class CktDataModelObjectDriver;
class CktDataModelProperty;
class CktDelta;
class CktImage;
class CktMap;
class CktMapViewGroupProperty;
class CktStyleDefaultsCache;
class CktStyleGroupProperty;
class CktXmlContext;
class CktXmlSchemaTypeMap;

// Declared with the attribute classes that carry them.
enum EktImageType : int32_t;
enum EktIconType : int32_t;

class CktDataModelHost : public CObject, public CktDataModelHostInternal {
    DECLARE_RUNTIME_CLASS(CktDataModelHost)
public:
    using CktObjectRegistry = CktDataModelObjectRegistry;

    CktDataModelHost();
    // Frees the registry (the objects are not touched) and deletes the cached icon images.
    ~CktDataModelHost() override;
    CktDataModelHost(const CktDataModelHost&) = delete;
    CktDataModelHost& operator=(const CktDataModelHost&) = delete;

    // The host kept as the owner of a node's context; null for a node without context or a
    // context whose owner is no host.
    static CktDataModelHost* FromContext(CktXmlContext* context);

    // The document.
    virtual CktXmlContext* GetContext() = 0;
    virtual CktMap* GetMap() = 0;
    virtual CktStyleGroupProperty* GetDefaultStyleGroupProperty() = 0;
    virtual bool IsReadingReducedDataModel() = 0;
    virtual bool IsDocumentDataModelObject(CktDataModelObject* object) = 0;
    virtual bool IsValidView(uint32_t viewIndex) = 0;
    virtual uint32_t GetViewsArraySize() = 0;
    virtual void SetViewGroupPropertyForView(uint32_t viewIndex, CktMapViewGroupProperty* viewGroup) = 0;
    virtual CktSelectionProperty* GetActiveViewSelectionProperty() = 0;

    // Undo and redo: the host takes over every delta handed to it.
    virtual void EmitRollbackDeltaToHead(CktDelta* delta) = 0;
    virtual void EmitRollbackDeltaToTail(CktDelta* delta) = 0;
    virtual CktDelta* GetLastEmittedRollbackDelta() = 0;
    virtual void EmitRollforwardDeltaToHead(CktDelta* delta) = 0;
    virtual void EmitRollforwardDeltaToTail(CktDelta* delta) = 0;
    virtual CktDelta* GetLastEmittedRollforwardDelta() = 0;
    virtual bool IsEmittingRollforwardDeltasEnabled() = 0;
    virtual bool IsEmittingRollbackDeltasEnabled() = 0;
    virtual bool IsCustomPropertyEmittingChangeRollbackDeltas(const CString& uri) = 0;
    virtual bool IsCustomPropertyModifyingDocument(const CString& uri) = 0;
    // The running change added the object: its removal was handed over for undo.
    virtual void NoteObjectAddedForRollback(CktDataModelObject* object);
    // Taking the running change back removes the object, or an ancestor of it, anyway: its
    // value changes need no rollback delta. No by default.
    virtual bool IsRemovedByRollback(CktDataModelObject* object);

    // Image objects, opaque to the model.
    virtual CObject* CreateImageObject() = 0;
    virtual CObject* CreateImageObject(const unsigned char* bytes, uint32_t count) = 0;
    virtual CObject* CloneImageObject(CObject* image) = 0;
    virtual CObject* GetUnknownImageObject() = 0;
    virtual uint32_t GetImageObjectFileLength(CObject* image) = 0;
    virtual void LoadImageObjectFromFile(CObject* image, CFile* file) = 0;
    virtual void SaveImageObjectToFile(EktImageType type, CObject* image, CFile* file, bool flag) = 0;
    virtual void GetImageObjectSize(CObject* image, float& width, float& height) = 0;
    virtual CObject* GetAlternateImage(CktImage* image, EktImageType& type) = 0;
    virtual CObject* GetAlternateImage(CObject* image, EktImageType& type) = 0;
    virtual CObject* GetLibraryImageObjectForChecksum(const CktCrc32& checksum) = 0;
    virtual CString GetImageObjectName(CObject* image) = 0;
    virtual bool IsSavingAlternateImages() = 0;

    // Fills the drivers of an object when it is initialised.
    virtual void InitializeDrivers(CktDataModelObject* object, CAtlArray<CktDataModelObjectDriver*>& drivers) = 0;

    // Schemas of reading and writing.
    virtual bool IsNativeSchemasWritingEnabled() = 0;
    virtual bool IsForeignSchemasWritingEnabled() = 0;
    virtual bool IsNativeSchemasReadingEnabled() = 0;
    virtual bool IsForeignSchemasReadingEnabled() = 0;

    // Icons.
    virtual CObject* GetStockIconImageObjectForIconType(EktIconType type) = 0;
    virtual CObject* GetUnknownCustomIconImageObject() = 0;

    // The document is being closed: objects then skip the invalidation of default caches.
    virtual bool IsClosing() = 0;

    // CktDataModelHostInternal: each event calls its hook and nothing else.
    void UnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void UnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void SelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex) override;
    void SelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex) override;
    void ValuePropertyModified(CktDataModelValueProperty* property) override;
    void BeforeValuePropertyModified(CktDataModelValueProperty* property) override;
    void ObjectRemoved(CktDataModelObject* object) override;
    void BeforeObjectRemoved(CktDataModelObject* object) override;
    void ObjectAdded(CktDataModelObject* object) override;
    void BeforeObjectAdded(CktDataModelObject* object) override;
    void StyleModified(CktDataModelValueProperty* property) override;
    void MarkersSetGroupModified() override;
    void DocumentGroupModified() override;

    // The registry of the objects that are in the document, by their id.
    // Stores the object under its present id, replacing an entry of the same id.
    void RegisterDataModelObject(CktDataModelObject* object);
    // Removes the entry under the object's present id.
    void UnregisterDataModelObject(CktDataModelObject* object);
    CktDataModelObject* FindDataModelObjectById(const CktId& id) const;
    // A count, over every host, of objects registered and unregistered and of view cache objects
    // deleted: a pointer to a registered object or to its view cache stays good while it holds.
    static uint64_t GetObjectChanges();
    static void NoteObjectChange();
    const CktObjectRegistry& GetDataModelObjectRegistry() const { return m_registry; }
    // CleanUnusedViewGroupProperties on every registered object.
    void CleanUnusedViewGroupProperties();
    // New collections (owned by the caller, not their objects) of every registered object, and
    // of those whose type map is exactly the given one, in the registry's order.
    CktDataModelObjectCollection* CreateDataModelObjectCollection() const;
    CktDataModelObjectCollection* CreateDataModelObjectCollectionOfType(const CktXmlSchemaTypeMap* typeMap) const;
    // Calls visit with the registered objects of exactly the type, in the registry's order,
    // while it returns true.
    void ForEachDataModelObjectOfTypeWhile(const CktXmlSchemaTypeMap* typeMap,
                                           const std::function<bool(CktDataModelObject*)>& visit) const;
    // The registered topics whose bookmark name is set and equal to the text: the first in the
    // registry's order (null when none), or all of them appended to the array. Every topic
    // asked is given a bookmark property (empty when it had none; not written).
    CktDataModelObject* FindFirstDataModelObjectByBookmarkNameId(const CString& name);
    void FindDataModelObjectsByBookmarkNameId(const CString& name, CAtlArray<CktDataModelObject*>& objects);
    // Gives the map and every object below it a new id with cleared bitsets, moves each
    // registered object from its old id to its new one and deletes the map's baselines.
    void RenewObjectsIds();
    // The same from a given root object (baselines only when it is a map).
    void RenewObjectsIds(CktDataModelObject* map);

    // Objects that were placed deeper than editing may place them (a topic below
    // CktTopic::MaximumElementDepth) since the count was last taken; taking it starts it again.
    void NoteObjectNestedTooDeep() { ++m_objectsNestedTooDeep; }
    uint32_t TakeObjectsNestedTooDeep()
    {
        const uint32_t count = m_objectsNestedTooDeep;
        m_objectsNestedTooDeep = 0;
        return count;
    }

    // The image objects of custom icons by signature, owned by the host until it goes. A later
    // store for a signature replaces the entry; the image it replaces is kept to the end too,
    // as drawing code may still hold it.
    CObject* GetCustomIconImageObjectForIconSignature(const CktIconSignature& signature) const;
    void SetCustomIconImageObjectForIconSignature(const CktIconSignature& signature, CObject* image);

    // The answers of the style walks, cleared on every style change.
    CktStyleDefaultsCache& GetStyleDefaultsCache() { return *m_pStyleDefaults; }
    // A default of the style was added or removed.
    void StyleDefaultsChanged();

protected:
    virtual void OnUnselectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex);
    virtual void OnUnselectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex);
    virtual void OnSelectedObjects(CktSelectionProperty* selection, CktDataModelObjectCollection* objects, uint32_t viewIndex);
    virtual void OnSelectedObject(CktSelectionProperty* selection, CktDataModelObject* object, uint32_t viewIndex);
    virtual void OnValuePropertyModified(CktDataModelValueProperty* property);
    virtual void OnBeforeValuePropertyModified(CktDataModelValueProperty* property);
    virtual void OnObjectRemoved(CktDataModelObject* object);
    virtual void OnBeforeObjectRemoved(CktDataModelObject* object);
    virtual void OnObjectAdded(CktDataModelObject* object);
    virtual void OnBeforeObjectAdded(CktDataModelObject* object);
    virtual void OnStyleModified(CktDataModelValueProperty* property);
    virtual void OnMarkersSetGroupModified();
    virtual void OnDocumentGroupModified();

private:
    // Each existing selection of the map's views.
    template <class Operation>
    void ForEachViewSelection(Operation operation);

    CktObjectRegistry m_registry;
    // The type maps of every object ever registered here: a walk for any other type finds
    // nothing, and a large map need not be walked for it.
    std::vector<const CktXmlSchemaTypeMap*> m_registeredTypes;
    uint32_t m_objectsNestedTooDeep = 0;
    CAtlMap<CktIconSignature, CObject*> m_customIconImages;
    CAtlArray<CObject*> m_replacedCustomIconImages;
    std::unique_ptr<CktStyleDefaultsCache> m_pStyleDefaults;
};

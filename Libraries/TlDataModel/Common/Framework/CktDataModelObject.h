// The base of every object of a document (map, topic, relationship, boundary, image ...): an
// element whose children are its properties. It keeps a unique id ("OId") registered with
// the host while the object is in the document, the per-baseline bitsets "Gen" and "Dirty",
// the notifications of modification, entering and leaving with their hooks, the custom
// properties (foreign XML, one per "Uri", indexed by "Index"), the relationships connected to
// it, the drivers the host attaches and one cache object of the application.
#pragma once

#include "CAtlArray.h"
#include "CAtlMap.h"
#include "CString.h"
#include "CktBitset.h"
#include "CktDataModelObjectInternal.h"
#include "CktId.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElementArray.h"
#include "CktXmlTypedComplexElement.h"
#include "EktDataModelVerification.h"
#include "TlDataModelClassStatics.h"

#include <cstdint>

class CktCustomProperty;
class CktDataModelHost;
class CktDataModelObjectCollection;
class CktDataModelObjectDriver;
class CktDataModelProperty;
class CktDataModelPropertyCollection;
class CktRelationship;
class CktRelationshipCollection;
class CktUniqueIdAttribute;
class CktXmlSchemaComplexTypeMap;

class CktDataModelObject : public CktXmlTypedComplexElement, public CktDataModelObjectInternal {
    DECLARE_XML_ABSTRACT_COMPLEX_CLASS(CktDataModelObject, CktXmlTypedComplexElement)
    DECLARE_XML_ELEMENT_NAME(CktDataModelObject)
    DECLARE_XML_DIRECT_NODES()
public:
    // "POId": the parent's id that documents of an older format wrote; it is dropped, never
    // written, so interning it when the library loads orders no written attribute.
    static const CktXmlName UnsupportedPOidAttributeXmlName;

    using CktIdMap = CAtlMap<CktId, CktId>;
    using CktDriverArray = CAtlArray<CktDataModelObjectDriver*>;

    CktDataModelObject();
    ~CktDataModelObject() override;

    // The host of the object's context; null for a context without one.
    CktDataModelHost* GetHost() const;
    // The nearest ancestor element that is a data-model object, kept after the first walk.
    CktDataModelObject* GetParentDataModelObject();
    // The parent element when it is a data-model property.
    CktDataModelProperty* GetContainingDataModelProperty() const;
    bool IsStandalone() { return GetParentDataModelObject() == nullptr; }
    // The object or an ancestor object is a map; with the flag, that map must also be the
    // host's document.
    bool IsInMap(bool checkDocument);
    // The object or an ancestor element is a clip object.
    bool IsInClip() const;
    // The object itself or the nearest ancestor object that can be selected.
    CktDataModelObject* GetSelectableSelfOrParentDataModelObject();
    // The object is a member of the collection or lies below one.
    bool IsContainedOrDescendantOf(CktDataModelObjectCollection* collection);
    // The relationships connected to the object; null until the first one connects.
    bool HasRelationships() const;
    CktRelationshipCollection* GetRelationships();
    // Counts, process-wide, relationships connected to and disconnected from objects.
    static uint64_t GetRelationshipConnections();
    // The driver at an index; null past the last.
    CktDataModelObjectDriver* GetDriver(uint32_t index) const;
    // Deletes the cache object held before, then keeps the new one.
    void SetCacheObject(CObject* cacheObject);
    CObject* GetCacheObject() const { return m_pLinks != nullptr ? m_pLinks->pCacheObject : nullptr; }

    // Identity and bitsets, written without notifications or deltas.
    const CktId& GetObjectId() const { return m_objectId.GetValue(); }
    bool HasObjectId() const { return !m_objectId.IsNull(); }
    // "Gen" and "Dirty" are kept by their attributes alone; absent reads as 0.
    CktBitset GetGenBitset() const;
    CktBitset GetDirtyBitset() const;
    bool IsGenPresent() const;
    bool IsDirtyPresent() const;
    static const CktXmlName& GenAttributeXmlName();
    // Makes the id present when it is absent, which creates a new unique id.
    void InitializeObjectId();
    // Makes "Dirty" present with 0 when absent, then "Gen" likewise.
    void InitializeDirtyAndGenBitsets();
    // "Gen" and "Dirty" become 0, then every child property renews its own bitset.
    void RenewGenAndDirty();
    // A new collection of every child element that is a data-model property, in document
    // order; the caller owns the collection, not the properties.
    CktDataModelPropertyCollection* CreateDataModelPropertyCollection() const;

    // The custom property whose "Uri" is the text; when there is none, a new one with the
    // lowest "Index" no custom property of the object has.
    CktCustomProperty* GetCustomProperty(const CString& uri);
    // A custom property of the "Uri" exists and is not empty.
    bool HasCustomProperty(const CString& uri);
    // The lowest index that no custom property with an "Index" uses.
    uint32_t FindUniqueXmlIndex() const;

    virtual bool IsDescendantOf(CktDataModelObject* object, bool flag);
    virtual bool IsSelectable();
    // The view-group property of a view index, made when the flag asks for it.
    virtual CktDataModelProperty* GetViewGroupProperty(uint32_t viewIndex, bool create) = 0;
    virtual bool HasViewGroupProperty(uint32_t viewIndex) = 0;
    virtual uint32_t GetDataModelViewGroupPropertiesArraySize() = 0;

    // Identity operations; objects that hold objects hand them on after their own.
    // Keeps a free id when the flag asks for it, else takes a new one; clears the bitsets.
    virtual void RenewObjectId(bool keepFreeId);
    // Always a new id, recorded as old to new; the flag keeps the bitsets.
    virtual void RenewObjectId(CktIdMap& oldToNew, bool keepBitsets);
    // The id the restore map gives for the present one when no registered object has it,
    // else a new id; the outcome is recorded in the result map.
    virtual void RestoreObjectId(const CktIdMap& restore, CktIdMap& result);
    // Throws CktDataModelVerificationException for an object without id, else verifies the
    // child properties.
    virtual void Verify(EktDataModelVerification kind);
    virtual void ResetDirtyAndGenBitsets();

    // CktDataModelObjectInternal. The six notifications call their hooks and nothing else.
    void ObjectModified(CktDataModelValueProperty* property) override;
    void AncestorObjectModified(CktDataModelValueProperty* property) override;
    void ObjectEntered() override;
    void AncestorObjectEntered() override;
    void ObjectLeft() override;
    void AncestorObjectLeft() override;
    void CleanUnusedViewGroupProperties() override;
    // Lists the relationship; each end object lists a connected relationship once.
    void ConnectRelationship(CktRelationship* relationship) override;
    // Takes the relationship off the list; nothing happens when it is not there.
    void DisconnectRelationship(CktRelationship* relationship) override;
    void AddBaseline() override;
    void MarkDirty() override;
    void InitializeObjectId(const CktId& id) override;
    void InitializeIdentityFromObject(CktDataModelObject* source) override;

protected:
    virtual void OnObjectModified(CktDataModelValueProperty* property);
    virtual void OnAncestorObjectModified(CktDataModelValueProperty* property);
    virtual void OnObjectEntered();
    virtual void OnAncestorObjectEntered();
    virtual void OnObjectLeft();
    virtual void OnAncestorObjectLeft();

    void OnBeforeInitialize() override;
    void OnAfterInitialize() override;
    // Gives every custom property read without "Index" the then lowest free index.
    void OnAfterRead(CktXmlNodeReadingContext* context) override;
    void OnBeforeWrite(CktXmlNodeWritingContext* context) override;
    void OnBeforeDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnAfterDetachedFromAncestor(CktXmlElement* ancestor) override;
    void OnAfterAttachedToAncestor(CktXmlElement* ancestor) override;
    void OnAfterDetachedFromParent(CktXmlElement* parent) override;
    void OnAfterAttachedToParent(CktXmlElement* parent) override;
    void OnBeforeDelete() override;

    CktXmlDirectAttribute<CktId, CktUniqueIdAttribute> m_objectId;
    CktXmlDirectElementArray<CktCustomProperty> m_custom;

private:
    void SetBitsetsToZero();
    void SetGen(CktBitset value);
    void SetDirty(CktBitset value);
    // Deletes the first connected relationship until none is left; each one takes itself off
    // the list as it leaves the document.
    void DeleteConnectedRelationships();
    template <class Operation>
    void ForEachDriver(Operation operation) const;
    void DeleteDrivers();

    // The relationships connected to the object, the drivers its host gives it and its cache
    // object, which most objects never have: kept apart, made with the first of them.
    struct CktLinks {
        CktRelationshipCollection* pRelationships = nullptr;
        CktDriverArray* pDrivers = nullptr;
        CObject* pCacheObject = nullptr;
    };
    CktRelationshipCollection* GetRelationshipList() const { return m_pLinks != nullptr ? m_pLinks->pRelationships : nullptr; }
    CktDriverArray* GetDriverArray() const { return m_pLinks != nullptr ? m_pLinks->pDrivers : nullptr; }
    CktLinks& MakeLinks();
    // Deletes the links once no part is left.
    void DropEmptyLinks();
    void DeleteRelationshipList();

    CktDataModelObject* m_pParentDataModelObject = nullptr;
    CktLinks* m_pLinks = nullptr;
};

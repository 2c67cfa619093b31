// A set of document objects edited as one, usually a selection. For each value property of
// its objects that takes part in merging it keeps one combined copy, the range property,
// whose typed values hold the common value or are mixed where the objects disagree. The user
// interface reads and changes the range properties and writes them back into every object;
// values still mixed, and values filled from defaults that nobody set, are left as they are.
#pragma once

#include "CAtlArray.h"
#include "CAtlList.h"
#include "CObject.h"
#include "CRBMultiMap.h"
#include "CktDataModelPropertyReferenceBase.h"
#include "CktDataModelPropertyReferenceHost.h"
#include "CktXmlName.h"
#include "CktXmlNameElementTraits.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CktDataModelHost;
class CktDataModelObject;
class CktDataModelObjectCollection;
class CktDataModelPropertyCollection;
class CktDataModelValueProperty;
class CktXmlContext;
class CktXmlElement;
class CktXmlSchemaTypeMap;

class CktDataModelRange : public CObject {
    DECLARE_RUNTIME_CLASS(CktDataModelRange)
public:
    using CktIndexPath = CktDataModelPropertyReferenceHost::CktIndexPath;

    // The combined property of one property (by name and index path among groups); the range
    // property is owned by the range, copies of a slot share it.
    class CktRangeSlot : public CktDataModelPropertyReferenceBase, public CktDataModelPropertyReferenceHost {
    public:
        // Name and index path of the source, with the array indexes of its groups up to the
        // outermost.
        CktRangeSlot(CktDataModelValueProperty* rangeProperty, CktDataModelValueProperty* source);
        CktRangeSlot(const CktRangeSlot& other);
        CktRangeSlot& operator=(const CktRangeSlot&) = delete;
        ~CktRangeSlot() override;

        CktDataModelValueProperty* GetRangeProperty() const { return m_pRangeProperty; }
        // Deletes the range property.
        void Clean();

        const CktXmlName& GetQualifiedNameInternal() override { return m_name; }
        CktDataModelPropertyReferenceBase* GetContainingReferenceInternal() override { return nullptr; }
        const CktIndexPath& GetIndexPathInternal() override { return m_indexPath; }
        const CktXmlSchemaTypeMap* GetReferencedSchemaTypeMapInternal() override;
        CktXmlContext* GetContextInternal() override;

    private:
        CktXmlName m_name;
        CktIndexPath m_indexPath;
        CktDataModelValueProperty* m_pRangeProperty;
    };

    // A temporary reference that finds or makes a property by name, index path and type.
    class CktRangeReferenceSlot : public CktDataModelPropertyReferenceBase, public CktDataModelPropertyReferenceHost {
    public:
        // The index path [0].
        CktRangeReferenceSlot(const CktXmlName& name, const CktXmlSchemaTypeMap* type, CktXmlContext* context);
        CktRangeReferenceSlot(const CktXmlName& name, const CktIndexPath& indexPath, const CktXmlSchemaTypeMap* type,
                              CktXmlContext* context);
        ~CktRangeReferenceSlot() override;

        const CktXmlName& GetQualifiedNameInternal() override { return m_name; }
        CktDataModelPropertyReferenceBase* GetContainingReferenceInternal() override { return nullptr; }
        const CktIndexPath& GetIndexPathInternal() override { return m_indexPath; }
        const CktXmlSchemaTypeMap* GetReferencedSchemaTypeMapInternal() override { return m_pType; }
        CktXmlContext* GetContextInternal() override { return m_pContext; }

    private:
        CktXmlName m_name;
        CktIndexPath m_indexPath;
        const CktXmlSchemaTypeMap* m_pType;
        CktXmlContext* m_pContext;
    };

    explicit CktDataModelRange(CktDataModelHost* host);
    // Empties both lists and deletes the range properties.
    ~CktDataModelRange() override;
    CktDataModelRange(const CktDataModelRange&) = delete;
    CktDataModelRange& operator=(const CktDataModelRange&) = delete;

    // Objects (not owned; duplicates are not rejected).
    void AddDataModelObject(CktDataModelObject* object);
    void AddDataModelObjects(CktDataModelObjectCollection* objects);
    // From the new objects when it is there, else from the prepared ones (which asks for a
    // rebuild).
    void RemoveDataModelObject(CktDataModelObject* object);
    bool HasDataModelObject(CktDataModelObject* object) const;
    void RemoveAllDataModelObjects();
    // Deletes every range property.
    void CleanRange();
    // The last prepared object, else the last new one, else null.
    CktDataModelObject* GetPrimaryDataModelObject() const;
    // The last object of exactly that type: among the new objects, then the prepared ones.
    CktDataModelObject* GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type) const;
    // New collections owned by the caller: the prepared objects then the new ones; the range
    // properties in slot order.
    CktDataModelObjectCollection* CreateDataModelObjectCollection() const;
    CktDataModelPropertyCollection* CreateDataModelPropertyCollection();
    // The objects in the order of a new collection: the count, and the object at an index
    // (null out of range). The order is listed once and kept until the objects change, so a
    // walk by index is linear.
    uint32_t GetDataModelObjectCount() const;
    CktDataModelObject* GetDataModelObjectAt(uint32_t index);
    // Objects copied out of ranges into collections or kept orders on this thread so far: the
    // work of a walk over the objects, for its tests.
    static uint64_t& ThreadListedObjects();

    // Merges the properties of the new objects in, or rebuilds every range property when a
    // rebuild is needed. Asking for one name merges that name only; whatever reads the range
    // properties of other names first merges the rest, with the same result as a whole merge.
    void PrepareRange();
    void UpdateRangeForDataModelObject(CktDataModelObject* object);

    // The range property of a name (and index path; [0] without one), owned by the range. A
    // property that takes no part in merging is found or made on the first prepared object
    // that can hold it, and its range property is a copy of that one.
    CktDataModelValueProperty* GetRangeDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type);
    CktDataModelValueProperty* GetRangeDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath,
                                                              const CktXmlSchemaTypeMap* type);
    // The property itself (found or made) of the most recently added object that can hold it.
    CktDataModelValueProperty* GetDefaultDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type);
    CktDataModelValueProperty* GetDefaultDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath,
                                                                const CktXmlSchemaTypeMap* type);

    // Write-back into the objects, each object's change with its own protocol; afterwards the
    // range is rebuilt at the next request.
    void ApplyDataModelValueProperty(const CktXmlName& name, const CktXmlSchemaTypeMap* type);
    void ApplyDataModelValueProperty(const CktXmlName& name, const CktIndexPath& indexPath, const CktXmlSchemaTypeMap* type);
    void ApplyDataModelPropertyForDataModelObject(const CktXmlName& name, const CktXmlSchemaTypeMap* type,
                                                  CktDataModelObject* object);
    void ApplyDataModelPropertyForDataModelObject(const CktXmlName& name, const CktIndexPath& indexPath,
                                                  const CktXmlSchemaTypeMap* type, CktDataModelObject* object);
    void ApplyRange();
    void ApplyRangeForDataModelObject(CktDataModelObject* object);

    bool IsApplying() const { return m_applying; }
    bool IsRebuildNeeded() const { return m_rebuildNeeded; }
    // Asks for a rebuild at the next preparation; ignored while the range writes back.
    void SetRangeChanged()
    {
        if (!m_applying)
            m_rebuildNeeded = true;
    }

private:
    using CktObjectList = CAtlList<CktDataModelObject*>;
    using CktSlotMap = CRBMultiMap<CktXmlName, CktRangeSlot, CktXmlNameElementTraits>;
    // The names a merge walk takes.
    struct CktMergeNames {
        enum Mode { kAll, kOne, kMerged, kUnmerged } mode = kAll;
        const CktXmlName* name = nullptr;
    };

    bool TakesName(const CktMergeNames& names, const CktXmlName& name) const;
    bool IsNameMerged(const CktXmlName& name) const;
    void UpdateRangeForElement(CktXmlElement* element, const CktMergeNames& names);
    void MergeObjects(const CktObjectList& objects, const CktMergeNames& names);
    void DropSlots();
    void PrepareName(const CktXmlName& name);
    void MergeNameIfMissing(const CktXmlName& name);
    void CompleteMerge();
    void MoveNewObjectsToPrepared();
    CktXmlContext* GetHostContext() const;
    CktRangeSlot* FindSlot(const CktXmlName& name, CktDataModelPropertyReferenceBase* reference);
    CktDataModelValueProperty* GetRangeProperty(const CktXmlName& name, CktRangeReferenceSlot& reference);
    CktDataModelValueProperty* GetDefaultProperty(CktRangeReferenceSlot& reference);
    void ApplyForObject(const CktXmlName& name, CktRangeReferenceSlot& reference, CktDataModelObject* object);
    void CountIn(CktDataModelObject* object) { ++m_memberCounts[object]; }
    void CountOut(CktDataModelObject* object);
    void DropOrder()
    {
        m_order.clear();
        m_orderKept = false;
    }

    bool m_applying = false;
    bool m_rebuildNeeded = false;
    CktObjectList m_newObjects;
    CktObjectList m_preparedObjects;
    // How often each object stands in the two lists, so that asking needs no walk.
    std::unordered_map<CktDataModelObject*, uint32_t> m_memberCounts;
    // Both lists in collection order while m_orderKept; dropped at every change of the objects.
    std::vector<CktDataModelObject*> m_order;
    bool m_orderKept = false;
    CktSlotMap m_slots;
    // False while only the names listed have range properties, each merged over the prepared
    // objects; the other names have none yet.
    bool m_allNamesMerged = false;
    std::vector<CktXmlName> m_mergedNames;
    CktDataModelHost* m_pHost;
};

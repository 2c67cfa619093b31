// The selected objects of one view of a map: written as object references by id, in the order
// the objects were added, and kept in memory as a range (primary object, merged values). Every
// change is told to the host with the view's index.
#pragma once

#include "CktDataModelObjectReference.h"
#include "CktDataModelValueProperty.h"
#include "CktSelectionPropertyInternal.h"
#include "CktXmlDirectElementList.h"

#include <cstdint>

class CktDataModelObjectCollection;
class CktDataModelRange;

class CktSelectionProperty : public CktDataModelValueProperty, public CktSelectionPropertyInternal {
    DECLARE_XML_COMPLEX_CLASS(CktSelectionProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktSelectionProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    static constexpr uint32_t UnknownViewIndex = 0xFFFFFFFF;

    CktSelectionProperty();
    ~CktSelectionProperty() override;

    // The "ViewIndex" of the view group holding the selection, kept once known; unknown
    // outside a view group.
    uint32_t GetViewIndex();
    // Made on first use from the references whose objects the host knows.
    CktDataModelRange* GetRange();
    CktDataModelObject* GetPrimaryDataModelObject();
    CktDataModelObject* GetPrimaryDataModelObjectOfType(const CktXmlSchemaTypeMap* type);
    // A new collection of the selected objects, owned by the caller.
    CktDataModelObjectCollection* CreateDataModelObjectCollection();
    // The selected objects by index in the order of a new collection; null out of range.
    uint32_t GetDataModelObjectCount();
    CktDataModelObject* GetDataModelObjectAt(uint32_t index);
    bool HasDataModelObject(CktDataModelObject* object);

    // Adding does not look for the object among the selected ones.
    void AddDataModelObject(CktDataModelObject* object);
    // The caller keeps the collection.
    void AddDataModelObjects(CktDataModelObjectCollection* objects);
    // For a selected object: its first reference goes.
    void RemoveDataModelObject(CktDataModelObject* object);
    void RemoveAllDataModelObjects();
    // The object becomes the whole selection.
    void SetDataModelObject(CktDataModelObject* object);

    // Takes over the other selection's objects, re-added in reverse order of its references.
    void SetFrom(CktDataModelValueProperty* other) override;

    // CktSelectionPropertyInternal
    void ObjectRemoved(CktDataModelObject* object) override;
    void ValuePropertyModified(CktDataModelValueProperty* property) override;

    CktXmlDirectElementList<CktDataModelObjectReference> m_objectReferences;

protected:
    void OnBeforeDelete() override;

private:
    // False when the other holds nothing or both hold the very same ids.
    bool IsSetFromNeeded(CktSelectionProperty* other);
    void AppendReference(CktDataModelObject* object);

    uint32_t m_viewIndex = UnknownViewIndex;
    CktDataModelRange* m_pRange = nullptr;
};

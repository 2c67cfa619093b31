// "AccessGroup": who may open a shared map, in index order. Written only when the storage asks for such data.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktAccessProperty;

class CktAccessGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAccessGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktAccessGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAccessGroupProperty();
    ~CktAccessGroupProperty() override;

    uint32_t GetAccessCount() const;
    bool IsAccessGroupEmpty() const;
    // Appends an entry without user and flag.
    CktAccessProperty* CreateNewAccess();
    // Null when the index is not below the count.
    CktAccessProperty* GetAccess(uint32_t index) const;
    // Empties the entry (a change the host hears), removes it and deletes it; later entries
    // move down. An index not below the count is ignored.
    void RemoveAccess(uint32_t index);
    // Removes every entry whose flag is false or absent, from the last to the first.
    void RemoveEmptyAccesses();
    // Deletes every entry without emptying it.
    void RemoveAllAccesses();

protected:
    CktXmlDirectElementArray<CktAccessProperty> m_accesses;
};

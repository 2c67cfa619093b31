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
    // The operations of CktUserEntryList.
    CktAccessProperty* CreateNewAccess();
    CktAccessProperty* GetAccess(uint32_t index) const;
    void RemoveAccess(uint32_t index);
    void RemoveEmptyAccesses();
    void RemoveAllAccesses();

protected:
    CktXmlDirectElementArray<CktAccessProperty> m_accesses;
};

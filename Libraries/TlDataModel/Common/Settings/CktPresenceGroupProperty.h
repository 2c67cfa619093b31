// "PresenceGroup": who has a shared map open, in index order. Written only when the storage asks for such data.
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectElementArray.h"

#include <cstdint>

class CktPresenceProperty;

class CktPresenceGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPresenceGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_ELEMENT_NAME(CktPresenceGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPresenceGroupProperty();
    ~CktPresenceGroupProperty() override;

    uint32_t GetPresenceCount() const;
    bool IsPresenceGroupEmpty() const;
    // The operations of CktUserEntryList.
    CktPresenceProperty* CreateNewPresence();
    CktPresenceProperty* GetPresence(uint32_t index) const;
    void RemovePresence(uint32_t index);
    void RemoveEmptyPresences();
    void RemoveAllPresences();

protected:
    CktXmlDirectElementArray<CktPresenceProperty> m_presences;
};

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
    // Appends an entry without user and flag.
    CktPresenceProperty* CreateNewPresence();
    // Null when the index is not below the count.
    CktPresenceProperty* GetPresence(uint32_t index) const;
    // Empties the entry (a change the host hears), removes it and deletes it; later entries
    // move down. An index not below the count is ignored.
    void RemovePresence(uint32_t index);
    // Removes every entry whose flag is false or absent, from the last to the first.
    void RemoveEmptyPresences();
    // Deletes every entry without emptying it.
    void RemoveAllPresences();

protected:
    CktXmlDirectElementArray<CktPresenceProperty> m_presences;
};

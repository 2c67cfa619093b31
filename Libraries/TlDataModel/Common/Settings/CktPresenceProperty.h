// "Presence": whether a user has a shared map open.
#pragma once

#include "CktUserEntryProperty.h"

class CktPresenceProperty : public CktUserEntryProperty {
    DECLARE_XML_COMPLEX_CLASS(CktPresenceProperty, CktUserEntryProperty)
    DECLARE_XML_ELEMENT_NAME(CktPresenceProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPresenceProperty();
    ~CktPresenceProperty() override;

    CktFlagValue m_isPresent;
};

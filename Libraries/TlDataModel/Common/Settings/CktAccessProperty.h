// "Access": whether a user may open a shared map.
#pragma once

#include "CktUserEntryProperty.h"

class CktAccessProperty : public CktUserEntryProperty {
    DECLARE_XML_COMPLEX_CLASS(CktAccessProperty, CktUserEntryProperty)
    DECLARE_XML_ELEMENT_NAME(CktAccessProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAccessProperty();
    ~CktAccessProperty() override;

    CktFlagValue m_hasAccess;
};

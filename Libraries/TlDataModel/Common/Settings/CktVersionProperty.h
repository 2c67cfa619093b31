// The version of the document: "Major" counts the saves, "Minor" is carried as read.
#pragma once

#include "CktDataModelDirectValueSimple.h"
#include "CktDataModelValueProperty.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktVersionProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktVersionProperty, CktDataModelValueProperty)
    DECLARE_XML_ELEMENT_NAME(CktVersionProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktVersionProperty();
    ~CktVersionProperty() override;

    bool IsEmittingChangeRollbackDeltas() override;
    bool IsModifyingDocument() override;

    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_major;
    CktDataModelDirectValueSimple<uint32_t, CktXmlUnsignedIntAttribute> m_minor;
};

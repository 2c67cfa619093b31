// A value property that can occur several times under one parent, each occurrence told apart
// by its "Index" attribute, which is its array index and no content of its own.
#pragma once

#include "CktDataModelValueProperty.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktXmlUnsignedIntAttribute;

class CktDataModelMultiProperty : public CktDataModelValueProperty {
    DECLARE_XML_COMPLEX_CLASS(CktDataModelMultiProperty, CktDataModelValueProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    // "Index", the member's place in its array; made on first use (see DirtyAttributeXmlName).
    static const CktXmlName& IndexAttributeXmlName();

    CktDataModelMultiProperty();
    ~CktDataModelMultiProperty() override;

    // The value of "Index"; 0 while it is absent.
    uint32_t GetArrayIndex() const override;
    // Makes "Index" present with the index, without the change protocol.
    void SetArrayIndex(uint32_t index) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;

protected:
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
};

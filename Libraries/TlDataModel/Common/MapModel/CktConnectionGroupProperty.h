// "ConnectionGroup": one end of a relationship, at "Index" 0 (first) or 1 (second) of the
// relationship's array: its attachment ("Connection") and its arrow head ("ConnectionStyle").
#pragma once

#include "CktDataModelGroupProperty.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlUnsignedIntAttribute.h"

#include <cstdint>

class CktConnectionProperty;
class CktConnectionStyleProperty;

class CktConnectionGroupProperty : public CktDataModelGroupProperty {
    DECLARE_XML_COMPLEX_CLASS(CktConnectionGroupProperty, CktDataModelGroupProperty)
    DECLARE_XML_DIRECT_NODES()
public:
    CktConnectionGroupProperty();
    ~CktConnectionGroupProperty() override;

    // The required "Connection"; made when a read document lacks it.
    CktConnectionProperty* GetConnectionProperty();
    // Made on first request.
    CktConnectionStyleProperty* GetConnectionStyleProperty();

    // "Index", 0 while absent; set without the change protocol.
    uint32_t GetArrayIndex() const override;
    void SetArrayIndex(uint32_t index) override;
    bool IsCoreAttributeName(const CktXmlName& name) override;

protected:
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_index;
    CktXmlDirectElement<CktConnectionProperty> m_connection;
    CktXmlDirectElement<CktConnectionStyleProperty> m_connectionStyle;
};

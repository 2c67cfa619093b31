// "PercentageFormat": the decimal places of a percentage. Its changes are changes of the value
// property that holds it; removing the setting is not reported.
#pragma once

#include "CktCellDataFormat.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktXmlUnsignedIntAttribute;

class CktPercentageFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement, public CktCellDataFormat {
    DECLARE_XML_COMPLEX_CLASS(CktPercentageFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktPercentageFormat();
    ~CktPercentageFormat() override;

    uint32_t GetDecimalPlaces() const override { return m_decimalPlaces.GetValue(); }
    void SetDecimalPlaces(uint32_t places) override;
    bool IsDecimalPlacesNull() const override { return m_decimalPlaces.IsNull(); }
    void SetDecimalPlacesNull() override;

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_decimalPlaces;
};

// "NumberFormat": how a number is shown: thousands separator, decimal places and how negatives
// look. Its changes are changes of the value property that holds it; removing a setting is not
// reported.
#pragma once

#include "CktCellDataFormat.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

// Template arguments of the fields only; the source file includes the full attribute classes.
class CktNegativeNumberRepresentationAttribute;
class CktXmlBooleanAttribute;
class CktXmlUnsignedIntAttribute;

// Shares the CktCellDataFormat interface with CktCurrencyFormat, so cell code can treat both alike
// for decimal places and negative representation. The thousands separator is overridden here and
// not there.
class CktNumberFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement, public CktCellDataFormat {
    DECLARE_XML_COMPLEX_CLASS(CktNumberFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktNumberFormat();
    ~CktNumberFormat() override;

    // A result of false does not show whether false was stored or nothing was;
    // IsThousandsSeparatorNull tells the two apart.
    bool GetThousandsSeparator() const override { return m_thousandsSeparator.GetValue(); }
    void SetThousandsSeparator(bool separator) override;
    bool IsThousandsSeparatorNull() const override { return m_thousandsSeparator.IsNull(); }
    void SetThousandsSeparatorNull() override;

    uint32_t GetDecimalPlaces() const override { return m_decimalPlaces.GetValue(); }
    void SetDecimalPlaces(uint32_t places) override;
    bool IsDecimalPlacesNull() const override { return m_decimalPlaces.IsNull(); }
    void SetDecimalPlacesNull() override;

    // Uses the same enum as the currency format's method of this name.
    EktNegativeNumberRepresentation GetNegativeNumberRepresentation() const override { return m_negativeRepresentation.GetValue(); }
    void SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation) override;
    bool IsNegativeNumberRepresentationNull() const override { return m_negativeRepresentation.IsNull(); }
    void SetNegativeNumberRepresentationNull() override;

    // Public optional attributes, null when absent. Assigning to them directly skips the change
    // handling of the setters above.
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_thousandsSeparator;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_decimalPlaces;
    CktXmlDirectAttribute<EktNegativeNumberRepresentation, CktNegativeNumberRepresentationAttribute> m_negativeRepresentation;
};

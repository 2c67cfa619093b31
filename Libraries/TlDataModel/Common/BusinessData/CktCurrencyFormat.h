// "CurrencyFormat": how an amount is shown: symbol, decimal places, where symbol, sign and
// number stand for positive and negative amounts, and how negatives look. Its changes are
// changes of the value property that holds it; removing a setting is not reported.
#pragma once

#include "CktCellDataFormat.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

// The attribute classes serve only as template arguments of the fields below, so a declaration is
// enough and their headers stay out of every file that includes this one.
class CktNegativeCurrencyRepresentationAttribute;
class CktNegativeNumberRepresentationAttribute;
class CktPositiveCurrencyRepresentationAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

// Works on three levels: an XML element with attributes, a child that belongs to a value property,
// and a cell data format. Code that holds a CktCellDataFormat can read decimal places and negative
// representation here just as from a CktNumberFormat. The thousands separator is not overridden,
// so a request for it gets whatever the base class answers.
class CktCurrencyFormat : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement, public CktCellDataFormat {
    DECLARE_XML_COMPLEX_CLASS(CktCurrencyFormat, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCurrencyFormat();
    ~CktCurrencyFormat() override;

    // A copy of the stored symbol.
    CString GetCurrencySymbol() const override { return m_currencySymbol.GetValue(); }
    void SetCurrencySymbol(CString symbol) override;
    bool IsCurrencySymbolNull() const override { return m_currencySymbol.IsNull(); }
    void SetCurrencySymbolNull() override;

    // Ask IsDecimalPlacesNull as well where it matters whether 0 was stored or the setting is
    // absent; the number alone does not say which.
    uint32_t GetDecimalPlaces() const override { return m_decimalPlaces.GetValue(); }
    void SetDecimalPlaces(uint32_t places) override;
    bool IsDecimalPlacesNull() const override { return m_decimalPlaces.IsNull(); }
    void SetDecimalPlacesNull() override;

    // The accessors say "Format" where the field and the enum say "Representation"; they read the
    // same attribute.
    EktNegativeCurrencyRepresentation GetNegativeCurrencyFormat() const override { return m_negativeCurrencyRepresentation.GetValue(); }
    void SetNegativeCurrencyFormat(EktNegativeCurrencyRepresentation format) override;
    bool IsNegativeCurrencyFormatNull() const override { return m_negativeCurrencyRepresentation.IsNull(); }
    void SetNegativeCurrencyFormatNull() override;

    EktPositiveCurrencyRepresentation GetPositiveCurrencyFormat() const override { return m_positiveCurrencyRepresentation.GetValue(); }
    void SetPositiveCurrencyFormat(EktPositiveCurrencyRepresentation format) override;
    bool IsPositiveCurrencyFormatNull() const override { return m_positiveCurrencyRepresentation.IsNull(); }
    void SetPositiveCurrencyFormatNull() override;

    // Separate from GetNegativeCurrencyFormat: another enum and another attribute, so setting one
    // leaves the other as it was.
    EktNegativeNumberRepresentation GetNegativeNumberRepresentation() const override { return m_negativeRepresentation.GetValue(); }
    void SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation) override;
    bool IsNegativeNumberRepresentationNull() const override { return m_negativeRepresentation.IsNull(); }
    void SetNegativeNumberRepresentationNull() override;

    // Each field is one optional XML attribute, with null meaning that the setting is absent. The
    // fields are public, but changes belong in the setters above, which tie them to the enclosing
    // value property.
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_currencySymbol;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_decimalPlaces;
    CktXmlDirectAttribute<EktNegativeCurrencyRepresentation, CktNegativeCurrencyRepresentationAttribute> m_negativeCurrencyRepresentation;
    CktXmlDirectAttribute<EktPositiveCurrencyRepresentation, CktPositiveCurrencyRepresentationAttribute> m_positiveCurrencyRepresentation;
    CktXmlDirectAttribute<EktNegativeNumberRepresentation, CktNegativeNumberRepresentationAttribute> m_negativeRepresentation;
};

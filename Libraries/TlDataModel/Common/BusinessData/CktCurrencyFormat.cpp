/*
 * Holds the parts of a currency format as optional attributes: symbol, decimal places, and how
 * positive and negative amounts are shown. Each setter hands the element and one attribute to
 * TlTableElementChange, while removal is asked of the attribute itself. The attributes are
 * independent, so a caller that switches to another currency sets every part that differs.
 */
#include "CktCurrencyFormat.h"

#include "CktNegativeCurrencyRepresentationAttribute.h"
#include "CktNegativeNumberRepresentationAttribute.h"
#include "CktPositiveCurrencyRepresentationAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCurrencyFormat, ThoughtLoomApplicationNamespaceUri, CurrencyFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktCurrencyFormat)
    XML_DIRECT_NODE(m_currencySymbol, ThoughtLoomApplicationNamespaceUri, CurrencySymbolAttributeName)
    XML_DIRECT_NODE(m_decimalPlaces, ThoughtLoomApplicationNamespaceUri, DecimalPlacesAttributeName)
    XML_DIRECT_NODE(m_negativeCurrencyRepresentation, ThoughtLoomApplicationNamespaceUri, NegativeCurrencyFormatAttributeName)
    XML_DIRECT_NODE(m_positiveCurrencyRepresentation, ThoughtLoomApplicationNamespaceUri, PositiveCurrencyFormatAttributeName)
    XML_DIRECT_NODE(m_negativeRepresentation, ThoughtLoomApplicationNamespaceUri, NegativeRepresentationAttributeName)
END_XML_DIRECT_NODES()

CktCurrencyFormat::CktCurrencyFormat() : CktDataModelValuePropertyChildElement(this) {}

CktCurrencyFormat::~CktCurrencyFormat() = default;

void CktCurrencyFormat::SetCurrencySymbol(CString symbol)
{
    TlTableElementChange::Set(*this, m_currencySymbol, symbol);
}

void CktCurrencyFormat::SetCurrencySymbolNull()
{
    m_currencySymbol.SetNull(true);
}

void CktCurrencyFormat::SetDecimalPlaces(uint32_t places)
{
    // The count is stored as given; no upper limit is applied here. 0 is a present value and
    // differs from an absent one, which SetDecimalPlacesNull gives.
    TlTableElementChange::Set(*this, m_decimalPlaces, places);
}

void CktCurrencyFormat::SetDecimalPlacesNull()
{
    m_decimalPlaces.SetNull(true);
}

void CktCurrencyFormat::SetNegativeCurrencyFormat(EktNegativeCurrencyRepresentation format)
{
    // The method says format, the member representation; the attribute name bound to the member
    // above follows the method.
    TlTableElementChange::Set(*this, m_negativeCurrencyRepresentation, format);
}

void CktCurrencyFormat::SetNegativeCurrencyFormatNull()
{
    m_negativeCurrencyRepresentation.SetNull(true);
}

void CktCurrencyFormat::SetPositiveCurrencyFormat(EktPositiveCurrencyRepresentation format)
{
    TlTableElementChange::Set(*this, m_positiveCurrencyRepresentation, format);
}

void CktCurrencyFormat::SetPositiveCurrencyFormatNull()
{
    m_positiveCurrencyRepresentation.SetNull(true);
}

void CktCurrencyFormat::SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation)
{
    // Separate from the negative currency format: this value has its own enumeration, member and
    // XML attribute, and setting either leaves the other as it was.
    TlTableElementChange::Set(*this, m_negativeRepresentation, representation);
}

void CktCurrencyFormat::SetNegativeNumberRepresentationNull()
{
    m_negativeRepresentation.SetNull(true);
}

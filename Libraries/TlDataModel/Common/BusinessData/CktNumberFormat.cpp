/*
 * Stores the number display settings as three optional attributes. The setters go through the
 * shared change helper, which involves the enclosing value property, while the removals act on the
 * attribute alone.
 */
#include "CktNumberFormat.h"

#include "CktNegativeNumberRepresentationAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktNumberFormat, ThoughtLoomApplicationNamespaceUri, NumberFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktNumberFormat)
    XML_DIRECT_NODE(m_thousandsSeparator, ThoughtLoomApplicationNamespaceUri, ThousandsSeparatorAttributeName)
    XML_DIRECT_NODE(m_decimalPlaces, ThoughtLoomApplicationNamespaceUri, DecimalPlacesAttributeName)
    XML_DIRECT_NODE(m_negativeRepresentation, ThoughtLoomApplicationNamespaceUri, NegativeRepresentationAttributeName)
END_XML_DIRECT_NODES()

CktNumberFormat::CktNumberFormat() : CktDataModelValuePropertyChildElement(this) {}

CktNumberFormat::~CktNumberFormat() = default;

void CktNumberFormat::SetThousandsSeparator(bool separator)
{
    TlTableElementChange::Set(*this, m_thousandsSeparator, separator);
}

// Calls the attribute directly, past the helper, so the enclosing property does not learn of the
// removal. A caller that needs it noticed must report the change itself.
void CktNumberFormat::SetThousandsSeparatorNull()
{
    m_thousandsSeparator.SetNull(true);
}

void CktNumberFormat::SetDecimalPlaces(uint32_t places)
{
    TlTableElementChange::Set(*this, m_decimalPlaces, places);
}

void CktNumberFormat::SetDecimalPlacesNull()
{
    m_decimalPlaces.SetNull(true);
}

// Leaves the separator and decimal places alone; the three settings can be present or absent in
// any combination.
void CktNumberFormat::SetNegativeNumberRepresentation(EktNegativeNumberRepresentation representation)
{
    TlTableElementChange::Set(*this, m_negativeRepresentation, representation);
}

void CktNumberFormat::SetNegativeNumberRepresentationNull()
{
    m_negativeRepresentation.SetNull(true);
}

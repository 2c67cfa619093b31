/*
 * Ties the decimal places of a percentage format to their XML attribute. Setting goes through the
 * table change helper, while clearing acts on the attribute directly and so bypasses that helper;
 * GetDecimalPlaces should be read together with IsDecimalPlacesNull.
 */
#include "CktPercentageFormat.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktPercentageFormat, ThoughtLoomApplicationNamespaceUri, PercentageFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktPercentageFormat)
    XML_DIRECT_NODE(m_decimalPlaces, ThoughtLoomApplicationNamespaceUri, DecimalPlacesAttributeName)
END_XML_DIRECT_NODES()

CktPercentageFormat::CktPercentageFormat() : CktDataModelValuePropertyChildElement(this) {}

CktPercentageFormat::~CktPercentageFormat() = default;

void CktPercentageFormat::SetDecimalPlaces(uint32_t places)
{
    TlTableElementChange::Set(*this, m_decimalPlaces, places);
}

void CktPercentageFormat::SetDecimalPlacesNull()
{
    m_decimalPlaces.SetNull(true);
}

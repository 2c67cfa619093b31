/*
 * Maps the upper and lower bound of an integer value to two independent attributes. Each setter
 * goes through the shared change helper, so setting a range of 5 to 10 takes two calls and makes
 * two changes.
 */
#include "CktIntegerFormat.h"

#include "CktTableElementChange.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktIntegerFormat, ThoughtLoomApplicationNamespaceUri, IntegerFormatTypeName)

BEGIN_XML_DIRECT_NODES(CktIntegerFormat)
    XML_DIRECT_NODE(m_maxInt, ThoughtLoomApplicationNamespaceUri, MaxIntAttributeName)
    XML_DIRECT_NODE(m_minInt, ThoughtLoomApplicationNamespaceUri, MinIntAttributeName)
END_XML_DIRECT_NODES()

CktIntegerFormat::CktIntegerFormat() : CktDataModelValuePropertyChildElement(this) {}

CktIntegerFormat::~CktIntegerFormat() = default;

void CktIntegerFormat::SetMaxInt(uint32_t maxInt)
{
    TlTableElementChange::Set(*this, m_maxInt, maxInt);
}

// The bounds are unsigned: a caller that passes -1 hands over 4294967295, not a negative limit.
void CktIntegerFormat::SetMinInt(uint32_t minInt)
{
    TlTableElementChange::Set(*this, m_minInt, minInt);
}

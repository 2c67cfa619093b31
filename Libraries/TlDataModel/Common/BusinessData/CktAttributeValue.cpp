/*
 * Stores a custom property's value in separate attributes, one for each kind of value, beside
 * optional format children. The setters work independently of each other: each passes its one
 * attribute to the shared change helper, and none adjusts the type to match the value written.
 * Format children are made on request through one template and detached and deleted through
 * another. RemoveAllFormat writes the members directly inside a single bracket, so its many resets
 * count as one change.
 */
#include "CktAttributeValue.h"

#include "CktAttributeDataValueFormatAttribute.h"
#include "CktAttributeDataValueTypeAttribute.h"
#include "CktColorAttribute.h"
#include "CktCurrencyFormat.h"
#include "CktCustomFormat.h"
#include "CktFileLinkFormat.h"
#include "CktIntegerFormat.h"
#include "CktListFormat.h"
#include "CktMaskedFieldFormat.h"
#include "CktPercentageFormat.h"
#include "CktTableElementChange.h"
#include "CktTextFormat.h"
#include "CktXmlDateTimeAttribute.h"
#include "CktXmlDoubleAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktAttributeValue, ThoughtLoomApplicationNamespaceUri, AttributeValueTypeName)

BEGIN_XML_DIRECT_NODES(CktAttributeValue)
    XML_DIRECT_NODE(m_textFormat, ThoughtLoomApplicationNamespaceUri, TextFormatElementName)
    XML_DIRECT_NODE(m_maskedFieldFormat, ThoughtLoomApplicationNamespaceUri, MaskedFieldFormatElementName)
    XML_DIRECT_NODE(m_integerFormat, ThoughtLoomApplicationNamespaceUri, IntegerFormatElementName)
    XML_DIRECT_NODE(m_listFormat, ThoughtLoomApplicationNamespaceUri, ListFormatElementName)
    XML_DIRECT_NODE(m_currencyFormat, ThoughtLoomApplicationNamespaceUri, CurrencyFormatElementName)
    XML_DIRECT_NODE(m_percentageFormat, ThoughtLoomApplicationNamespaceUri, PercentageFormatElementName)
    XML_DIRECT_NODE(m_fileLinkFormat, ThoughtLoomApplicationNamespaceUri, FileLinkFormatElementName)
    XML_DIRECT_NODE(m_customFormat, ThoughtLoomApplicationNamespaceUri, CustomFormatElementName)
    XML_DIRECT_NODE(m_format, ThoughtLoomApplicationNamespaceUri, FormatAttributeName)
    XML_DIRECT_NODE(m_type, ThoughtLoomApplicationNamespaceUri, TypeAttributeName)
    XML_DIRECT_NODE(m_text, ThoughtLoomApplicationNamespaceUri, TextAttributeName)
    XML_DIRECT_NODE(m_number, ThoughtLoomApplicationNamespaceUri, NumberAttributeName)
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorAttributeName)
    XML_DIRECT_NODE(m_dateTime, ThoughtLoomApplicationNamespaceUri, DateTimeAttributeName)
    XML_DIRECT_NODE(m_integer, ThoughtLoomApplicationNamespaceUri, IntegerAttributeName)
END_XML_DIRECT_NODES()

CktAttributeValue::CktAttributeValue() : CktDataModelValuePropertyChildElement(this) {}

CktAttributeValue::~CktAttributeValue() = default;

// Repeated calls return the same child. The child is linked without a bracket, so a caller that
// must report a change has to do so when it writes to the format.
template <class TFormat>
TFormat* CktAttributeValue::GetOrMakeFormat(CktXmlDirectElement<TFormat>& member)
{
    if (TFormat* format = member.GetTypedElement())
        return format;
    TFormat* format = TFormat::New(GetContext());
    member.SetTypedElement(format);
    return format;
}

// Detaches the child before deleting it, so the member never points to a deleted element. It opens
// no bracket of its own and relies on the caller's; an absent format is left alone.
template <class TFormat>
void CktAttributeValue::DeleteFormat(CktXmlDirectElement<TFormat>& member)
{
    if (TFormat* format = member.GetTypedElement()) {
        member.SetTypedElement(nullptr);
        format->Delete();
    }
}

// The pointer is good only until RemoveAllFormat deletes the child; a later request makes a new
// one. The same holds for the other format getters except GetFileLinkFormat.
CktTextFormat* CktAttributeValue::GetTextFormat()
{
    return GetOrMakeFormat(m_textFormat);
}

CktMaskedFieldFormat* CktAttributeValue::GetMaskedFieldFormat()
{
    return GetOrMakeFormat(m_maskedFieldFormat);
}

CktIntegerFormat* CktAttributeValue::GetIntegerFormat()
{
    return GetOrMakeFormat(m_integerFormat);
}

CktListFormat* CktAttributeValue::GetListFormat()
{
    return GetOrMakeFormat(m_listFormat);
}

CktCurrencyFormat* CktAttributeValue::GetCurrencyFormat()
{
    return GetOrMakeFormat(m_currencyFormat);
}

CktPercentageFormat* CktAttributeValue::GetPercentageFormat()
{
    return GetOrMakeFormat(m_percentageFormat);
}

// RemoveAllFormat does not delete this child, so a pointer from here stays good across that call.
CktFileLinkFormat* CktAttributeValue::GetFileLinkFormat()
{
    return GetOrMakeFormat(m_fileLinkFormat);
}

CktCustomFormat* CktAttributeValue::GetCustomFormat()
{
    return GetOrMakeFormat(m_customFormat);
}

// Neither makes nor removes a format child; the matching one has to be requested separately.
void CktAttributeValue::SetFormat(EktAttributeDataValueFormat format)
{
    TlTableElementChange::Set(*this, m_format, format);
}

// Only names the attribute to read and converts nothing. Switching from text to number while
// m_number is absent leaves the number absent and the old text in place.
void CktAttributeValue::SetType(EktAttributeDataValueType type)
{
    TlTableElementChange::Set(*this, m_type, type);
}

// GetValueType does not look at m_text, so a value that had another type also needs SetType before
// readers take the text.
void CktAttributeValue::SetText(const CString& text)
{
    TlTableElementChange::Set(*this, m_text, text);
}

void CktAttributeValue::SetNumber(double number)
{
    TlTableElementChange::Set(*this, m_number, number);
}

void CktAttributeValue::SetColor(uint32_t color)
{
    TlTableElementChange::Set(*this, m_color, color);
}

void CktAttributeValue::SetDateTime(const CTime& dateTime)
{
    TlTableElementChange::Set(*this, m_dateTime, dateTime);
}

void CktAttributeValue::SetInteger(uint32_t integer)
{
    TlTableElementChange::Set(*this, m_integer, integer);
}

// Absent and empty are different states: SetText with an empty string stores a value, while this
// removes the attribute. The type stays as it was.
void CktAttributeValue::SetTextNull()
{
    TlTableElementChange::SetNull(*this, m_text);
}

void CktAttributeValue::SetNumberNull()
{
    TlTableElementChange::SetNull(*this, m_number);
}

void CktAttributeValue::SetColorNull()
{
    TlTableElementChange::SetNull(*this, m_color);
}

void CktAttributeValue::SetDateTimeNull()
{
    TlTableElementChange::SetNull(*this, m_dateTime);
}

void CktAttributeValue::SetIntegerNull()
{
    TlTableElementChange::SetNull(*this, m_integer);
}

// The result does not promise that the attribute it names is present; a reader still has to test
// that attribute for null.
EktAttributeDataValueType CktAttributeValue::GetValueType() const
{
    return m_type.IsNull() ? kAttributeDataValueTypeText : m_type.GetValue();
}

void CktAttributeValue::RemoveAllFormat()
{
    // Opened even when there is nothing to remove, so the call always reports a change. Going
    // through the setters instead would make each reset a change of its own.
    BeforeModified();
    DeleteFormat(m_textFormat);
    DeleteFormat(m_maskedFieldFormat);
    DeleteFormat(m_integerFormat);
    DeleteFormat(m_listFormat);
    DeleteFormat(m_currencyFormat);
    DeleteFormat(m_percentageFormat);
    DeleteFormat(m_customFormat);
    // Each pair puts a neutral value in first and marks the attribute absent last, so it ends
    // absent whatever SetValue does to that mark.
    m_text.SetValue(CString());
    m_text.SetNull(true);
    m_number.SetValue(0.0);
    m_number.SetNull(true);
    m_color.SetValue(0);
    m_color.SetNull(true);
    // With the type absent, GetValueType answers text afterwards, even if a date and time are
    // still stored.
    m_type.SetValue(kAttributeDataValueTypeText);
    m_type.SetNull(true);
    m_format.SetValue(kAttributeDataValueFormatText);
    m_format.SetNull(true);
    m_integer.SetValue(0);
    m_integer.SetNull(true);
    AfterModified();
}

// Suited to testing whether the format exists: GetMaskedFieldFormat returns a child either way and
// so cannot tell.
CktMaskedFieldFormat* CktAttributeValue::FindMaskedFieldFormat() const
{
    return m_maskedFieldFormat.GetTypedElement();
}

CktIntegerFormat* CktAttributeValue::FindIntegerFormat() const
{
    return m_integerFormat.GetTypedElement();
}

CktCurrencyFormat* CktAttributeValue::FindCurrencyFormat() const
{
    return m_currencyFormat.GetTypedElement();
}

CktPercentageFormat* CktAttributeValue::FindPercentageFormat() const
{
    return m_percentageFormat.GetTypedElement();
}

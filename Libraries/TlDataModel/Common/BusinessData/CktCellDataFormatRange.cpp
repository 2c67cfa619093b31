/*
 * Keeps a value format, a wrapping flag and up to three detail elements, and removes details that
 * do not fit the format. SetFormat, SetFormatNull, Empty and OnAfterRead all end up in
 * EmptyAllFormats, which relies on the format having been updated first. The getters can make a
 * detail element for any format, so a mismatched one lives until the next such cleanup. Cloning
 * takes a separate path: OnAfterCloneFrom leaves a mark that makes OnAfterInitialize skip the
 * cleanup once.
 */
#include "CktCellDataFormatRange.h"

#include "CktCurrencyFormat.h"
#include "CktNumberFormat.h"
#include "CktPercentageFormat.h"
#include "CktTableDataValueFormatAttribute.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellDataFormatRange, ThoughtLoomApplicationNamespaceUri, CellDataFormatRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellDataFormatRange)
    XML_DIRECT_NODE(m_numberFormat, ThoughtLoomApplicationNamespaceUri, NumberFormatElementName)
    XML_DIRECT_NODE(m_currencyFormat, ThoughtLoomApplicationNamespaceUri, CurrencyFormatElementName)
    XML_DIRECT_NODE(m_percentageFormat, ThoughtLoomApplicationNamespaceUri, PercentageFormatElementName)
    XML_DIRECT_NODE(m_format, ThoughtLoomApplicationNamespaceUri, FormatAttributeName)
    XML_DIRECT_NODE(m_wrappedText, ThoughtLoomApplicationNamespaceUri, WrappedTextAttributeName)
END_XML_DIRECT_NODES()

CktCellDataFormatRange::CktCellDataFormatRange() = default;

CktCellDataFormatRange::~CktCellDataFormatRange() = default;

// Setting the format that is already present keeps its detail element and settings; changing from
// number to currency deletes the number details.
void CktCellDataFormatRange::SetFormat(EktTableDataValueFormat format)
{
    BeforeModified();
    m_format.SetValue(format);
    // Has to follow SetValue, since the cleanup compares against the new format. Both steps lie
    // between BeforeModified and AfterModified, so they form one change.
    EmptyAllFormats();
    AfterModified();
}

void CktCellDataFormatRange::SetFormatNull()
{
    BeforeModified();
    m_format.SetNull(true);
    // With the format null, no detail element matches, so all three are deleted.
    EmptyAllFormats();
    AfterModified();
}

void CktCellDataFormatRange::SetWrapText(bool wrap)
{
    TlTableElementChange::Set(*this, m_wrappedText, wrap);
}

void CktCellDataFormatRange::SetWrapTextNull()
{
    TlTableElementChange::SetNull(*this, m_wrappedText);
}

namespace TlCellDataFormatRangeDetail {

// Detaches a detail element from its member and deletes it; an empty member is left alone.
template <class TFormat>
void Drop(CktXmlDirectElement<TFormat>& member)
{
    TFormat* format = member.GetTypedElement();
    if (format == nullptr)
        return;
    // The member is cleared before the deletion so that it never points to a deleted element.
    member.SetTypedElement(nullptr);
    format->Delete();
}

}  // namespace TlCellDataFormatRangeDetail

CktNumberFormat* CktCellDataFormatRange::GetNumberFormat()
{
    return TlTableElementChange::GetOrMake(m_numberFormat, GetContext());
}

CktCurrencyFormat* CktCellDataFormatRange::GetCurrencyFormat()
{
    return TlTableElementChange::GetOrMake(m_currencyFormat, GetContext());
}

CktPercentageFormat* CktCellDataFormatRange::GetPercentageFormat()
{
    return TlTableElementChange::GetOrMake(m_percentageFormat, GetContext());
}

// Switches on the stored value without testing for null, so a range whose format is absent can
// still give a detail format.
CktCellDataFormat* CktCellDataFormatRange::GetDataFormat()
{
    switch (m_format.GetValue()) {
    case kTableDataValueFormatNumber:
        return GetNumberFormat();
    case kTableDataValueFormatCurrency:
        return GetCurrencyFormat();
    case kTableDataValueFormatPercentage:
        return GetPercentageFormat();
    default:
        return nullptr;
    }
}

// Null has two meanings here: the format has no details, or its detail element has not been made
// yet. Use this for reading, as GetDataFormat would add an element.
CktCellDataFormat* CktCellDataFormatRange::FindDataFormat() const
{
    switch (m_format.GetValue()) {
    case kTableDataValueFormatNumber:
        return m_numberFormat.GetTypedElement();
    case kTableDataValueFormatCurrency:
        return m_currencyFormat.GetTypedElement();
    case kTableDataValueFormatPercentage:
        return m_percentageFormat.GetTypedElement();
    default:
        return nullptr;
    }
}

// Each block tests one detail element on its own. With a present currency format, the number and
// percentage elements go and the currency element stays; with an absent format, HasFormat is false
// for all three and none stays. The settings are cleared before the element is dropped.
void CktCellDataFormatRange::EmptyAllFormats()
{
    if (!HasFormat(kTableDataValueFormatNumber) && !m_numberFormat.IsNull()) {
        CktNumberFormat* format = m_numberFormat.GetTypedElement();
        format->SetDecimalPlacesNull();
        format->SetThousandsSeparatorNull();
        format->SetNegativeNumberRepresentationNull();
        TlCellDataFormatRangeDetail::Drop(m_numberFormat);
    }
    if (!HasFormat(kTableDataValueFormatPercentage) && !m_percentageFormat.IsNull()) {
        m_percentageFormat.GetTypedElement()->SetDecimalPlacesNull();
        TlCellDataFormatRangeDetail::Drop(m_percentageFormat);
    }
    if (!HasFormat(kTableDataValueFormatCurrency) && !m_currencyFormat.IsNull()) {
        CktCurrencyFormat* format = m_currencyFormat.GetTypedElement();
        format->SetCurrencySymbolNull();
        format->SetDecimalPlacesNull();
        format->SetNegativeCurrencyFormatNull();
        format->SetPositiveCurrencyFormatNull();
        format->SetNegativeNumberRepresentationNull();
        TlCellDataFormatRangeDetail::Drop(m_currencyFormat);
    }
}

void CktCellDataFormatRange::Empty()
{
    m_format.SetNull(true);
    // Runs after the format has been nulled; with the old format still present, its matching
    // detail element would survive.
    EmptyAllFormats();
    m_wrappedText.SetNull(true);
}

bool CktCellDataFormatRange::IsEmpty() const
{
    if (!m_format.IsNull() || !m_wrappedText.IsNull())
        return false;
    const CktCellDataFormat* formats[] = {m_numberFormat.GetTypedElement(), m_currencyFormat.GetTypedElement(),
                                          m_percentageFormat.GetTypedElement()};
    // A detail element that a getter made but nobody filled does not count, so merely asking for
    // one leaves the range empty.
    for (const CktCellDataFormat* format : formats) {
        if (format != nullptr && !format->IsEmpty())
            return false;
    }
    return true;
}

bool CktCellDataFormatRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    // The kind test guards the cast below, and the base test requires adjacent rectangles with one
    // whole edge in common.
    if (!other->IsKindOf(&classCktCellDataFormatRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    const auto* range = static_cast<CktCellDataFormatRange*>(other);
    return m_format.GetValue() == range->m_format.GetValue() && m_wrappedText.GetValue() == range->m_wrappedText.GetValue();
}

// Remembers the source's stored format even when it is absent there, for OnAfterInitialize to put
// back.
void CktCellDataFormatRange::OnAfterCloneFrom(CktXmlSimpleNode* source)
{
    m_isCopy = true;
    m_copiedFormat = static_cast<CktCellDataFormatRange*>(source)->m_format.GetValue();
    BaseClass::OnAfterCloneFrom(source);
}

void CktCellDataFormatRange::OnAfterInitialize()
{
    // For a copy, an absent format takes the source's stored value in place of General, and
    // EmptyAllFormats is skipped. Running it would delete every detail element of a copy whose
    // format is absent. The mark is then reset, so a later call takes the ordinary path.
    if (m_isCopy) {
        if (m_format.IsNull())
            *static_cast<EktTableDataValueFormat*>(m_format.GetValueStorage()) = m_copiedFormat;
        m_isCopy = false;
    } else {
        // Written to the value storage instead of through SetValue, this gives GetDataFormat a
        // defined value to switch on: General, which has no details.
        if (m_format.IsNull())
            *static_cast<EktTableDataValueFormat*>(m_format.GetValueStorage()) = kTableDataValueFormatGeneral;
        EmptyAllFormats();
    }
    BaseClass::OnAfterInitialize();
}

void CktCellDataFormatRange::OnAfterRead(CktXmlNodeReadingContext* context)
{
    // Data read in may hold details that contradict its format; they are deleted before the base
    // class finishes the read.
    EmptyAllFormats();
    BaseClass::OnAfterRead(context);
}

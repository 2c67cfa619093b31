/*
 * Resolves the look of one formatting run: each of the seven font attributes comes from the run
 * when set there, and otherwise from the topic-level font of the text that holds it. The getters
 * share one path, from GetTextProperty through GetTextFont to Effective, where a pointer to a font
 * accessor picks the attribute. Comparison of two runs uses the same resolution, while emptiness
 * looks at the run's own attributes alone and helps decide whether the run is written. Resolved
 * values are not kept in the run, so a new parent or font shows at the next read.
 */
#include "CktFontRange.h"

#include "CktColorAttribute.h"
#include "CktFont.h"
#include "CktTextProperty.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "CktXmlUnsignedIntAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktFontRange, ThoughtLoomApplicationNamespaceUri, FontRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktFontRange)
    TL_FONT_ATTRIBUTE_NODES()
    XML_DIRECT_NODE(m_from, ThoughtLoomApplicationNamespaceUri, FromAttributeName)
    XML_DIRECT_NODE(m_to, ThoughtLoomApplicationNamespaceUri, ToAttributeName)
END_XML_DIRECT_NODES()

CktFontRange::CktFontRange() = default;

CktFontRange::~CktFontRange() = default;

// Until the run has a text as its parent there is no font to fall back on, and unset attributes
// read as false, 0 or an empty name.
CktFontRange* CktFontRange::New(CktXmlContext* context, uint32_t from, uint32_t to)
{
    CktFontRange* range = New(context);
    range->SetFrom(from);
    range->SetTo(to);
    return range;
}

CktTextProperty* CktFontRange::GetTextProperty() const
{
    CktXmlElement* parent = GetParentElement();
    // The class check must come before the cast, because static_cast verifies nothing at run time.
    if (parent == nullptr || !parent->IsKindOf(&CktTextProperty::classCktTextProperty))
        return nullptr;
    return static_cast<CktTextProperty*>(parent);
}

bool CktFontRange::IsWrittenWith(CktXmlNodeWritingContext* context)
{
    // A run is left out only when it has no font attribute and its text has characters of its own;
    // in every other case the base class decides.
    if (IsEmpty()) {
        const CktTextProperty* text = GetTextProperty();
        if (text != nullptr && text->HasOwnNonEmptyText())
            return false;
    }
    return CktXmlTypedComplexElement::IsWrittenWith(context);
}

CktFont* CktFontRange::GetTextFont() const
{
    CktTextProperty* text = GetTextProperty();
    return text != nullptr ? text->GetFont() : nullptr;
}

namespace TlFontRangeDetail {

// The run's own value when set, else the font's effective value, else the value type's.
template <class TOwn, class TFontValue>
const typename TOwn::ValueType& Effective(const TOwn& own, CktFont* font, TFontValue& (CktFontInternal::*value)())
{
    // Returned by reference, so it has to outlive the call; it is value-initialised, which gives
    // false, 0 or an empty string.
    static const typename TOwn::ValueType none{};
    // Presence counts, not the value: a run with bold set to false stays not bold over a bold
    // font.
    if (!own.IsNull())
        return own.GetValue();
    if (font == nullptr)
        return none;
    return (font->*value)().Get();
}

// Equal when unset in both, else by effective value (a NaN size equals nothing).
template <class TOwn, class TFontValue>
bool SameAttribute(const TOwn& a, const TOwn& b, CktFont* fontA, CktFont* fontB, TFontValue& (CktFontInternal::*value)())
{
    if (a.IsNull() && b.IsNull())
        return true;
    // With bold set to true in one run and unset in the other over a bold font, this compares true
    // with true, so the runs match although only one has the attribute.
    return Effective(a, fontA, value) == Effective(b, fontB, value);
}

}  // namespace TlFontRangeDetail

const CString& CktFontRange::GetName() const
{
    return TlFontRangeDetail::Effective(m_name, GetTextFont(), &CktFontInternal::GetNameValue);
}

bool CktFontRange::IsBold() const
{
    return TlFontRangeDetail::Effective(m_bold, GetTextFont(), &CktFontInternal::GetBoldValue);
}

bool CktFontRange::IsItalic() const
{
    return TlFontRangeDetail::Effective(m_italic, GetTextFont(), &CktFontInternal::GetItalicValue);
}

bool CktFontRange::IsUnderline() const
{
    return TlFontRangeDetail::Effective(m_underline, GetTextFont(), &CktFontInternal::GetUnderlineValue);
}

bool CktFontRange::IsStrikethrough() const
{
    return TlFontRangeDetail::Effective(m_strikethrough, GetTextFont(), &CktFontInternal::GetStrikethroughValue);
}

float CktFontRange::GetSize() const
{
    return TlFontRangeDetail::Effective(m_size, GetTextFont(), &CktFontInternal::GetSizeValue);
}

uint32_t CktFontRange::GetColor() const
{
    return TlFontRangeDetail::Effective(m_color, GetTextFont(), &CktFontInternal::GetColorValue);
}

bool CktFontRange::IsEmpty() const
{
    return m_name.IsNull() && m_bold.IsNull() && m_italic.IsNull() && m_underline.IsNull() && m_strikethrough.IsNull()
           && m_size.IsNull() && m_color.IsNull();
}

bool CktFontRange::IsEqualByAttributes(const CktFontRange* other) const
{
    // The other run must not be null. Each run is resolved against the font of its own text,
    // looked up once for all seven comparisons.
    CktFont* font = GetTextFont();
    CktFont* otherFont = other->GetTextFont();
    using TlFontRangeDetail::SameAttribute;
    return SameAttribute(m_name, other->m_name, font, otherFont, &CktFontInternal::GetNameValue)
           && SameAttribute(m_bold, other->m_bold, font, otherFont, &CktFontInternal::GetBoldValue)
           && SameAttribute(m_italic, other->m_italic, font, otherFont, &CktFontInternal::GetItalicValue)
           && SameAttribute(m_underline, other->m_underline, font, otherFont, &CktFontInternal::GetUnderlineValue)
           && SameAttribute(m_strikethrough, other->m_strikethrough, font, otherFont, &CktFontInternal::GetStrikethroughValue)
           && SameAttribute(m_size, other->m_size, font, otherFont, &CktFontInternal::GetSizeValue)
           && SameAttribute(m_color, other->m_color, font, otherFont, &CktFontInternal::GetColorValue);
}

void CktFontRange::ResetAttributes()
{
    // From and To stay as they are, so the run still covers its positions while IsEmpty becomes
    // true.
    m_name.SetNull(true);
    m_bold.SetNull(true);
    m_italic.SetNull(true);
    m_underline.SetNull(true);
    m_strikethrough.SetNull(true);
    m_size.SetNull(true);
    m_color.SetNull(true);
}

CktFontRange* CktFontRange::CloneRange(uint32_t from, uint32_t to)
{
    auto* copy = static_cast<CktFontRange*>(Clone());
    // A bound is written only when it differs or was absent: cloning [0, 9] for 0 and 4 sets just
    // To. The null test covers an absent bound that happens to read as the wanted number, which
    // would otherwise stay absent in the clone.
    if (copy->GetFrom() != from || m_from.IsNull())
        copy->SetFrom(from);
    if (copy->GetTo() != to || m_to.IsNull())
        copy->SetTo(to);
    return copy;
}

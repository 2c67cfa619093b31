#include "CktCellFontRange.h"

#include "CktColorAttribute.h"
#include "CktFont.h"
#include "CktTableElementChange.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellFontRange, ThoughtLoomApplicationNamespaceUri, CellFontRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellFontRange)
    TL_FONT_ATTRIBUTE_NODES()
END_XML_DIRECT_NODES()

CktCellFontRange::CktCellFontRange() = default;

CktCellFontRange::~CktCellFontRange() = default;

void CktCellFontRange::SetFontName(const CString& name)
{
    TlTableElementChange::Set(*this, m_name, name);
}

void CktCellFontRange::SetFontBold(bool bold)
{
    TlTableElementChange::Set(*this, m_bold, bold);
}

void CktCellFontRange::SetFontItalic(bool italic)
{
    TlTableElementChange::Set(*this, m_italic, italic);
}

void CktCellFontRange::SetFontUnderline(bool underline)
{
    TlTableElementChange::Set(*this, m_underline, underline);
}

void CktCellFontRange::SetFontStrikethrough(bool strikethrough)
{
    TlTableElementChange::Set(*this, m_strikethrough, strikethrough);
}

void CktCellFontRange::SetFontSize(float size)
{
    TlTableElementChange::Set(*this, m_size, size);
}

void CktCellFontRange::SetFontColor(uint32_t color)
{
    TlTableElementChange::Set(*this, m_color, color);
}

void CktCellFontRange::SetFontNameNull()
{
    TlTableElementChange::SetNull(*this, m_name);
}

void CktCellFontRange::SetFontBoldNull()
{
    TlTableElementChange::SetNull(*this, m_bold);
}

void CktCellFontRange::SetFontItalicNull()
{
    TlTableElementChange::SetNull(*this, m_italic);
}

void CktCellFontRange::SetFontUnderlineNull()
{
    TlTableElementChange::SetNull(*this, m_underline);
}

void CktCellFontRange::SetFontStrikethroughNull()
{
    TlTableElementChange::SetNull(*this, m_strikethrough);
}

void CktCellFontRange::SetFontSizeNull()
{
    TlTableElementChange::SetNull(*this, m_size);
}

void CktCellFontRange::SetFontColorNull()
{
    TlTableElementChange::SetNull(*this, m_color);
}

bool CktCellFontRange::IsEmpty() const
{
    return m_name.IsNull() && m_bold.IsNull() && m_italic.IsNull() && m_underline.IsNull() && m_strikethrough.IsNull()
           && m_size.IsNull() && m_color.IsNull();
}

bool CktCellFontRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    if (!other->IsKindOf(&classCktCellFontRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    const auto* font = static_cast<CktCellFontRange*>(other);
    return m_bold.GetValue() == font->m_bold.GetValue() && m_italic.GetValue() == font->m_italic.GetValue()
           && m_name.GetValue() == font->m_name.GetValue() && m_underline.GetValue() == font->m_underline.GetValue()
           && m_strikethrough.GetValue() == font->m_strikethrough.GetValue() && m_size.GetValue() == font->m_size.GetValue()
           && m_color.GetValue() == font->m_color.GetValue();
}

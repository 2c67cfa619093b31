/*
 * Adds font attributes, supplied by shared macros, to a rectangle of cells, and allows a merge
 * only between adjacent ranges with the same font.
 */
#include "CktCellFontRange.h"

#include "CktColorAttribute.h"
#include "CktFont.h"
#include "CktXmlBooleanAttribute.h"
#include "CktXmlFloatAttribute.h"
#include "CktXmlSchemaComplexTypeMap.h"
#include "CktXmlStringAttribute.h"
#include "TlDataModelVocabulary.h"

IMPLEMENT_XML_COMPLEX_CLASS(CktCellFontRange, ThoughtLoomApplicationNamespaceUri, CellFontRangeTypeName)

BEGIN_XML_DIRECT_NODES(CktCellFontRange)
    TL_FONT_ATTRIBUTE_NODES()
END_XML_DIRECT_NODES()

IMPLEMENT_TABLE_FONT_ATTRIBUTES(CktCellFontRange)

CktCellFontRange::CktCellFontRange() = default;

CktCellFontRange::~CktCellFontRange() = default;

bool CktCellFontRange::CanMergeWithRange(CktCellFormatRangeBase* other)
{
    // Makes sure the other range is a font range before the cast, and that the rectangles fit
    // together.
    if (!other->IsKindOf(&classCktCellFontRange) || !CktCellFormatRangeBase::CanMergeWithRange(other))
        return false;
    const auto* font = static_cast<CktCellFontRange*>(other);
    // All seven values have to be equal, because merging keeps this range's font for the cells of
    // both. Sizes 10 and 10.5, for example, stay apart.
    return m_bold.GetValue() == font->m_bold.GetValue() && m_italic.GetValue() == font->m_italic.GetValue()
           && m_name.GetValue() == font->m_name.GetValue() && m_underline.GetValue() == font->m_underline.GetValue()
           && m_strikethrough.GetValue() == font->m_strikethrough.GetValue() && m_size.GetValue() == font->m_size.GetValue()
           && m_color.GetValue() == font->m_color.GetValue();
}

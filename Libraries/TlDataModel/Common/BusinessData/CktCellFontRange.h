// "CellFontRange": the font of the text of a rectangle of table cells: name, four style flags,
// size and colour, each on its own.
#pragma once

#include "CString.h"
#include "CktCellFormatRangeBase.h"
#include "CktXmlDirectAttribute.h"

#include <cstdint>

class CktColorAttribute;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;

class CktCellFontRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellFontRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellFontRange();
    ~CktCellFontRange() override;

    void SetFontName(const CString& name);
    void SetFontBold(bool bold);
    void SetFontItalic(bool italic);
    void SetFontUnderline(bool underline);
    void SetFontStrikethrough(bool strikethrough);
    void SetFontSize(float size);
    void SetFontColor(uint32_t color);
    void SetFontNameNull();
    void SetFontBoldNull();
    void SetFontItalicNull();
    void SetFontUnderlineNull();
    void SetFontStrikethroughNull();
    void SetFontSizeNull();
    void SetFontColorNull();
    bool IsEmpty() const override;
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_bold;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_italic;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_underline;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_strikethrough;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_size;
    CktXmlDirectAttribute<uint32_t, CktColorAttribute> m_color;
};

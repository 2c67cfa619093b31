// "Font": the topic-level font of a text. Its seven typed values take their defaults from the
// style and belong to the text's change protocol, merging and copying. The colour default of a
// review topic is its reviewer's colour (through the font-colour customizer).
#pragma once

#include "CktFontInternal.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktTextProperty;

// The binding of the seven font attributes (m_name ... m_color), shared by fonts and runs.
#define TL_FONT_ATTRIBUTE_NODES()                                                                   \
    XML_DIRECT_NODE(m_name, ThoughtLoomApplicationNamespaceUri, NameAttributeName)                  \
    XML_DIRECT_NODE(m_bold, ThoughtLoomApplicationNamespaceUri, BoldAttributeName)                  \
    XML_DIRECT_NODE(m_italic, ThoughtLoomApplicationNamespaceUri, ItalicAttributeName)              \
    XML_DIRECT_NODE(m_underline, ThoughtLoomApplicationNamespaceUri, UnderlineAttributeName)        \
    XML_DIRECT_NODE(m_strikethrough, ThoughtLoomApplicationNamespaceUri, StrikethroughAttributeName) \
    XML_DIRECT_NODE(m_size, ThoughtLoomApplicationNamespaceUri, SizeAttributeName)                  \
    XML_DIRECT_NODE(m_color, ThoughtLoomApplicationNamespaceUri, ColorAttributeName)

class CktFont : public CktXmlTypedComplexElement, public CktFontInternal {
    DECLARE_XML_COMPLEX_CLASS(CktFont, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktFont();
    ~CktFont() override;

    // Registers the seven typed values with the value property above the font.
    void RegisterDirectValues();
    // Looks up the style defaults of name, size, bold and italic that have not been looked up, in
    // one walk: the values then read as each would have found its default alone.
    void LookUpFaceDefaults();

    // CktFontInternal
    CktFontNameValue& GetNameValue() override { return m_name; }
    CktFontFlagValue& GetBoldValue() override { return m_bold; }
    CktFontFlagValue& GetItalicValue() override { return m_italic; }
    CktFontFlagValue& GetUnderlineValue() override { return m_underline; }
    CktFontFlagValue& GetStrikethroughValue() override { return m_strikethrough; }
    CktFontSizeValue& GetSizeValue() override { return m_size; }
    CktFontColorValue& GetColorValue() override { return m_color; }
    // The colour's default: a review topic's own text font takes its reviewer's colour.
    uint32_t CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed used) override;

    CktFontNameValue m_name;
    CktFontFlagValue m_bold;
    CktFontFlagValue m_italic;
    CktFontFlagValue m_underline;
    CktFontFlagValue m_strikethrough;
    CktFontSizeValue m_size;
    CktFontColorValue m_color;
};

// "FontRange": one formatting run of a text over the positions [From, To] (inclusive). Each of
// its seven font attributes is set when present; an unset one shows the text's topic-level
// font. Its attributes are plain attributes: a run's changes are changes of its text.
#pragma once

#include "CString.h"
#include "CktFontRangeInternal.h"
#include "CktTextRangePredicates.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktColorAttribute;
class CktFont;
class CktTextProperty;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktFontRange : public CktXmlTypedComplexElement, public CktFontRangeInternal {
    DECLARE_XML_COMPLEX_CLASS(CktFontRange, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
    DECLARE_TEXT_RANGE_PREDICATES(CktFontRange)
public:
    CktFontRange();
    ~CktFontRange() override;

    // A new run over [from, to] with no attribute set.
    static CktFontRange* New(CktXmlContext* context, uint32_t from, uint32_t to);

    // The text that holds the run; null when its parent is no text.
    CktTextProperty* GetTextProperty() const;

    uint32_t GetFrom() const { return m_from.GetValue(); }
    uint32_t GetTo() const { return m_to.GetValue(); }
    // Both attributes are present.
    bool HasFromAndTo() const { return !m_from.IsNull() && !m_to.IsNull(); }

    // The own value when set, else the effective value of the text's topic-level font.
    const CString& GetName() const;
    bool IsBold() const;
    bool IsItalic() const;
    bool IsUnderline() const;
    bool IsStrikethrough() const;
    float GetSize() const;
    uint32_t GetColor() const;

    // No font attribute is set (From and To do not count).
    bool IsEmpty() const;
    // Every font attribute has the same effective value in both runs.
    bool IsEqualByAttributes(const CktFontRange* other) const;
    // Unsets every font attribute.
    void ResetAttributes();

    // A run without attributes in a text that is not empty is left out: reading fills the gap
    // again.
    bool IsWrittenWith(CktXmlNodeWritingContext* context) override;

    // CktFontRangeInternal
    CktFontRange* CloneRange(uint32_t from, uint32_t to) override;
    void SetFrom(uint32_t from) override { m_from.SetValue(from); }
    void SetTo(uint32_t to) override { m_to.SetValue(to); }

    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_name;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_bold;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_italic;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_underline;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_strikethrough;
    CktXmlDirectAttribute<float, CktXmlFloatAttribute> m_size;
    CktXmlDirectAttribute<uint32_t, CktColorAttribute> m_color;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_from;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_to;

private:
    // The topic-level font of the text that holds the run; null outside a text.
    CktFont* GetTextFont() const;
};

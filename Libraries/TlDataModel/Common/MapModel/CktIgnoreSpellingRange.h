// "IgnoreSpellingRange": positions [From, To] (inclusive) of a text that the spelling checker
// skips. The text adds, moves and drops its ranges with every edit.
#pragma once

#include "CktIgnoreSpellingRangeInternal.h"
#include "CktTextRangePredicates.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlTypedComplexElement.h"
#include "TlXmlClassStatics.h"

class CktTextProperty;
class CktXmlUnsignedIntAttribute;

class CktIgnoreSpellingRange : public CktXmlTypedComplexElement, public CktIgnoreSpellingRangeInternal {
    DECLARE_XML_COMPLEX_CLASS(CktIgnoreSpellingRange, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
    DECLARE_TEXT_RANGE_PREDICATES(CktIgnoreSpellingRange)
public:
    CktIgnoreSpellingRange();
    ~CktIgnoreSpellingRange() override;

    // A new range over [from, to].
    static CktIgnoreSpellingRange* New(CktXmlContext* context, uint32_t from, uint32_t to);

    // The text that holds the range; null when its parent is no text.
    CktTextProperty* GetTextProperty() const;

    uint32_t GetFrom() const { return m_from.GetValue(); }
    uint32_t GetTo() const { return m_to.GetValue(); }
    bool HasFromAndTo() const { return !m_from.IsNull() && !m_to.IsNull(); }

    // CktIgnoreSpellingRangeInternal
    void SetFrom(uint32_t from) override { m_from.SetValue(from); }
    void SetTo(uint32_t to) override { m_to.SetValue(to); }

    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_from;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_to;
};

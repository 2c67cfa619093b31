// The accessor interface of a topic-level font: one typed value per font attribute, so that a
// caller can read the effective value, test whether it is the default, set it or drop it.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueWithDefault.h"

#include <cstdint>

class CktColorAttribute;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;

// A typed value of a font, default from the style. The text that holds the font registers it
// after its own typed values, so that the values of every text stand in the same order.
template <typename T, class A>
class CktFontDirectValue : public CktDataModelDirectValueWithDefault<T, kDefaultSourceStyle, A> {
    using Base = CktDataModelDirectValueWithDefault<T, kDefaultSourceStyle, A>;

public:
    explicit CktFontDirectValue(CktDataModelDirectValueDefaultsCustomizerInterface<T>* customizer = nullptr) : Base(customizer) {}
    ~CktFontDirectValue() override = default;

    void AfterInitialize() override { Base::AttributeMember::AfterInitialize(); }
    void Resume() override { Base::AttributeMember::Resume(); }
    // Registers the value with the value property above its font.
    void Register() { this->CktDataModelDirectValueBase::Initialize(); }
};

using CktFontNameValue = CktFontDirectValue<CString, CktXmlStringAttribute>;
using CktFontFlagValue = CktFontDirectValue<bool, CktXmlBooleanAttribute>;
using CktFontSizeValue = CktFontDirectValue<float, CktXmlFloatAttribute>;
using CktFontColorValue = CktFontDirectValue<uint32_t, CktColorAttribute>;

// A font is also the customizer of its colour's default (its table of virtual functions serves
// both): by default it changes nothing.
class CktFontInternal : public CktDataModelDirectValueDefaultsCustomizerInterface<uint32_t> {
public:
    ~CktFontInternal() override = default;

    uint32_t CustomizeDefaultValue(const uint32_t& value, EktDefaultSourceUsed) override { return value; }
    EktDefaultSource CustomizeDefaultSource(EktDefaultSource source) override { return source; }

    virtual CktFontNameValue& GetNameValue() = 0;
    virtual CktFontFlagValue& GetBoldValue() = 0;
    virtual CktFontFlagValue& GetItalicValue() = 0;
    virtual CktFontFlagValue& GetUnderlineValue() = 0;
    virtual CktFontFlagValue& GetStrikethroughValue() = 0;
    virtual CktFontSizeValue& GetSizeValue() = 0;
    virtual CktFontColorValue& GetColorValue() = 0;
};

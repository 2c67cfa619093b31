// The accessor interface of a printing font: one typed value per font attribute, so that a
// caller can both read and set it.
#pragma once

#include "CString.h"
#include "CktDataModelDirectValueWithDefault.h"

#include <cstdint>

class CktColorAttribute;
class CktXmlBooleanAttribute;
class CktXmlFloatAttribute;
class CktXmlStringAttribute;

// A typed value of a printing font. The style holds no printing options, so a default lookup
// finds nothing for it: while its attribute is absent it reads as the value that reading gives
// an absent attribute. It reports its changes through the printing options that hold the font,
// and is not one of their typed values.
template <typename T, class A>
class CktPrintingFontValue : public CktDataModelDirectValueWithDefault<T, kDefaultSourceStyle, A> {
    using Base = CktDataModelDirectValueWithDefault<T, kDefaultSourceStyle, A>;

public:
    explicit CktPrintingFontValue(const T& absent) : m_absent(absent) {}
    ~CktPrintingFontValue() override = default;

    const T& Get() const { return this->IsNull() ? m_absent : this->GetValue(); }
    const T& GetAbsentValue() const { return m_absent; }

    void AfterInitialize() override { Base::AttributeMember::AfterInitialize(); }
    void Resume() override { Base::AttributeMember::Resume(); }

private:
    T m_absent;
};

using CktPrintingFontNameValue = CktPrintingFontValue<CString, CktXmlStringAttribute>;
using CktPrintingFontFlagValue = CktPrintingFontValue<bool, CktXmlBooleanAttribute>;
using CktPrintingFontSizeValue = CktPrintingFontValue<float, CktXmlFloatAttribute>;
using CktPrintingFontColorValue = CktPrintingFontValue<uint32_t, CktColorAttribute>;

class CktPrintingFontInternal {
public:
    virtual ~CktPrintingFontInternal() = default;

    virtual CktPrintingFontNameValue& GetNameValue() = 0;
    virtual CktPrintingFontFlagValue& GetBoldValue() = 0;
    virtual CktPrintingFontFlagValue& GetItalicValue() = 0;
    virtual CktPrintingFontFlagValue& GetUnderlineValue() = 0;
    virtual CktPrintingFontFlagValue& GetStrikethroughValue() = 0;
    virtual CktPrintingFontSizeValue& GetSizeValue() = 0;
    virtual CktPrintingFontColorValue& GetColorValue() = 0;
};

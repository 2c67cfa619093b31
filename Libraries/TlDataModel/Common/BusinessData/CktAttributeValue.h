// "CustomPropertyValue": the typed value of a custom property: how it is shown ("Format"),
// which value attribute holds it ("Type"), the value itself and any format details as
// children. Every setter is one change of the enclosing value property, also when the value
// is unchanged; a format asked for is made and written from then on.
#pragma once

#include "CString.h"
#include "CTime.h"
#include "CktDataModelValuePropertyChildElement.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "CktXmlTypedComplexElement.h"
#include "EktAttributeDataValueFormat.h"
#include "EktAttributeDataValueType.h"
#include "TlXmlClassStatics.h"

#include <cstdint>

class CktAttributeDataValueFormatAttribute;
class CktAttributeDataValueTypeAttribute;
class CktColorAttribute;
class CktCurrencyFormat;
class CktCustomFormat;
class CktFileLinkFormat;
class CktIntegerFormat;
class CktListFormat;
class CktMaskedFieldFormat;
class CktPercentageFormat;
class CktTextFormat;
class CktXmlDateTimeAttribute;
class CktXmlDoubleAttribute;
class CktXmlStringAttribute;
class CktXmlUnsignedIntAttribute;

class CktAttributeValue : public CktXmlTypedComplexElement, public CktDataModelValuePropertyChildElement {
    DECLARE_XML_COMPLEX_CLASS(CktAttributeValue, CktXmlTypedComplexElement)
    DECLARE_XML_DIRECT_NODES()
public:
    CktAttributeValue();
    ~CktAttributeValue() override;

    // Each made when absent, reporting no change.
    CktTextFormat* GetTextFormat();
    CktMaskedFieldFormat* GetMaskedFieldFormat();
    CktIntegerFormat* GetIntegerFormat();
    CktListFormat* GetListFormat();
    CktCurrencyFormat* GetCurrencyFormat();
    CktPercentageFormat* GetPercentageFormat();
    CktFileLinkFormat* GetFileLinkFormat();
    CktCustomFormat* GetCustomFormat();
    // The format children that exist, without making any (null when absent).
    CktMaskedFieldFormat* FindMaskedFieldFormat() const;
    CktIntegerFormat* FindIntegerFormat() const;
    CktCurrencyFormat* FindCurrencyFormat() const;
    CktPercentageFormat* FindPercentageFormat() const;

    void SetFormat(EktAttributeDataValueFormat format);
    void SetType(EktAttributeDataValueType type);
    void SetText(const CString& text);
    void SetNumber(double number);
    void SetColor(uint32_t color);
    void SetDateTime(const CTime& dateTime);
    void SetInteger(uint32_t integer);
    void SetTextNull();
    void SetNumberNull();
    void SetColorNull();
    void SetDateTimeNull();
    void SetIntegerNull();

    // The attribute that holds the value: "Type", and Text while "Type" is absent (a value
    // with only "Number" is text).
    EktAttributeDataValueType GetValueType() const;

    // One change: every format but the file link goes, and the value attributes but the date
    // and time are reset and made absent.
    void RemoveAllFormat();

    CktXmlDirectAttribute<EktAttributeDataValueFormat, CktAttributeDataValueFormatAttribute> m_format;
    CktXmlDirectAttribute<EktAttributeDataValueType, CktAttributeDataValueTypeAttribute> m_type;
    CktXmlDirectAttribute<CString, CktXmlStringAttribute> m_text;
    CktXmlDirectAttribute<double, CktXmlDoubleAttribute> m_number;
    CktXmlDirectAttribute<uint32_t, CktColorAttribute> m_color;
    CktXmlDirectAttribute<CTime, CktXmlDateTimeAttribute> m_dateTime;
    CktXmlDirectAttribute<uint32_t, CktXmlUnsignedIntAttribute> m_integer;

protected:
    CktXmlDirectElement<CktTextFormat> m_textFormat;
    CktXmlDirectElement<CktMaskedFieldFormat> m_maskedFieldFormat;
    CktXmlDirectElement<CktIntegerFormat> m_integerFormat;
    CktXmlDirectElement<CktListFormat> m_listFormat;
    CktXmlDirectElement<CktCurrencyFormat> m_currencyFormat;
    CktXmlDirectElement<CktPercentageFormat> m_percentageFormat;
    CktXmlDirectElement<CktFileLinkFormat> m_fileLinkFormat;
    CktXmlDirectElement<CktCustomFormat> m_customFormat;

private:
    template <class TFormat>
    TFormat* GetOrMakeFormat(CktXmlDirectElement<TFormat>& member);
    template <class TFormat>
    static void DeleteFormat(CktXmlDirectElement<TFormat>& member);
};

// "CellDataFormatRange": how the values of a rectangle of table cells are shown: the value
// format, text wrapping, and the details of a number, currency or percentage format. It keeps
// at most the one detail format that matches a present "Format".
#pragma once

#include "CktCellFormatRangeBase.h"
#include "CktXmlDirectAttribute.h"
#include "CktXmlDirectElement.h"
#include "EktTableDataValueFormat.h"

class CktCellDataFormat;
class CktCurrencyFormat;
class CktNumberFormat;
class CktPercentageFormat;
class CktTableDataValueFormatAttribute;
class CktXmlBooleanAttribute;

class CktCellDataFormatRange : public CktCellFormatRangeBase {
    DECLARE_XML_COMPLEX_CLASS(CktCellDataFormatRange, CktCellFormatRangeBase)
    DECLARE_XML_DIRECT_NODES()
public:
    CktCellDataFormatRange();
    ~CktCellDataFormatRange() override;

    // Each drops the detail formats that do not match, as one change.
    void SetFormat(EktTableDataValueFormat format);
    void SetFormatNull();
    void SetWrapText(bool wrap);
    void SetWrapTextNull();

    // The detail formats, made on first request whatever the format.
    CktNumberFormat* GetNumberFormat();
    CktCurrencyFormat* GetCurrencyFormat();
    CktPercentageFormat* GetPercentageFormat();
    // The detail format of the stored format value, present or not, made on first request;
    // null for General, Text and any other value.
    CktCellDataFormat* GetDataFormat();
    // The same without making one: the detail format of the stored value when it exists.
    CktCellDataFormat* FindDataFormat() const;

    // Deletes the detail formats that do not match a present "Format"; nothing is reported.
    void EmptyAllFormats();
    // Removes the format, the detail formats and the wrapping; nothing is reported.
    void Empty();
    bool IsEmpty() const override;
    bool CanMergeWithRange(CktCellFormatRangeBase* other) override;

    CktXmlDirectElement<CktNumberFormat> m_numberFormat;
    CktXmlDirectElement<CktCurrencyFormat> m_currencyFormat;
    CktXmlDirectElement<CktPercentageFormat> m_percentageFormat;
    CktXmlDirectAttribute<EktTableDataValueFormat, CktTableDataValueFormatAttribute> m_format;
    CktXmlDirectAttribute<bool, CktXmlBooleanAttribute> m_wrappedText;

protected:
    void OnAfterCloneFrom(CktXmlSimpleNode* source) override;
    void OnAfterInitialize() override;
    void OnAfterRead(CktXmlNodeReadingContext* context) override;

private:
    // A copy takes its source's stored format and keeps its detail formats.
    EktTableDataValueFormat m_copiedFormat = static_cast<EktTableDataValueFormat>(0);
    bool m_isCopy = false;

    bool HasFormat(EktTableDataValueFormat format) const { return !m_format.IsNull() && m_format.GetValue() == format; }
};

/*
 * Holds the neutral defaults of the value formats and hands out the shared format object for a
 * format code. A subclass overrides what differs: without overrides it formats to an empty text,
 * supports no detail and applies to numbers and other texts alike.
 */
#include "CktBusinessDataFormat.h"

#include "CktCurrencyTableDataFormat.h"
#include "CktGeneralTableDataFormat.h"
#include "CktNumberTableDataFormat.h"
#include "CktPercentageTableDataFormat.h"
#include "CktTextTableDataFormat.h"

IMPLEMENT_RUNTIME_CLASS(CktBusinessDataFormat, CObject)

CktBusinessDataFormat::~CktBusinessDataFormat() = default;

CString CktBusinessDataFormat::FormatValue(const CktTableBusinessDataProperty*, uint32_t, uint32_t, const CString&) const
{
    return CString();
}

bool CktBusinessDataFormat::SupportsDetail(int) const
{
    return false;
}

bool CktBusinessDataFormat::AppliesTo(bool) const
{
    return true;
}

const CktBusinessDataFormat* CktBusinessDataFormat::GetTableDataFormat(EktTableDataValueFormat format)
{
    // Built on the first call and kept until the process ends. Callers borrow the pointers and
    // must not delete them.
    static const CktGeneralTableDataFormat general;
    static const CktNumberTableDataFormat number;
    static const CktCurrencyTableDataFormat currency;
    static const CktPercentageTableDataFormat percentage;
    static const CktTextTableDataFormat text;
    switch (format) {
    case kTableDataValueFormatGeneral:
        return &general;
    case kTableDataValueFormatNumber:
        return &number;
    case kTableDataValueFormatCurrency:
        return &currency;
    case kTableDataValueFormatPercentage:
        return &percentage;
    case kTableDataValueFormatText:
        return &text;
    default:
        // Callers have to expect null; the table manager then shows the unformatted text.
        return nullptr;
    }
}

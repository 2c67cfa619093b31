/*
 * Gives each setting a neutral default: getters return an empty or zero value, null tests return
 * true, and setters and null-setters do nothing. IsEmpty is built on the six null tests, which are
 * virtual, so it follows whatever a derived format overrides.
 */
#include "CktCellDataFormat.h"

CktCellDataFormat::~CktCellDataFormat() = default;

CString CktCellDataFormat::GetCurrencySymbol() const
{
    return CString();
}

// The value is discarded without any sign to the caller; reading the setting back still gives
// absent.
void CktCellDataFormat::SetCurrencySymbol(CString) {}

bool CktCellDataFormat::IsCurrencySymbolNull() const
{
    return true;
}

void CktCellDataFormat::SetCurrencySymbolNull() {}

uint32_t CktCellDataFormat::GetDecimalPlaces() const
{
    return 0;
}

void CktCellDataFormat::SetDecimalPlaces(uint32_t) {}

bool CktCellDataFormat::IsDecimalPlacesNull() const
{
    return true;
}

void CktCellDataFormat::SetDecimalPlacesNull() {}

EktNegativeCurrencyRepresentation CktCellDataFormat::GetNegativeCurrencyFormat() const
{
    // Zero only fills the return type. The null test tells the caller that no representation is
    // stored, so ask it before using this value.
    return static_cast<EktNegativeCurrencyRepresentation>(0);
}

void CktCellDataFormat::SetNegativeCurrencyFormat(EktNegativeCurrencyRepresentation) {}

bool CktCellDataFormat::IsNegativeCurrencyFormatNull() const
{
    return true;
}

void CktCellDataFormat::SetNegativeCurrencyFormatNull() {}

EktPositiveCurrencyRepresentation CktCellDataFormat::GetPositiveCurrencyFormat() const
{
    return static_cast<EktPositiveCurrencyRepresentation>(0);
}

void CktCellDataFormat::SetPositiveCurrencyFormat(EktPositiveCurrencyRepresentation) {}

bool CktCellDataFormat::IsPositiveCurrencyFormatNull() const
{
    return true;
}

void CktCellDataFormat::SetPositiveCurrencyFormatNull() {}

EktNegativeNumberRepresentation CktCellDataFormat::GetNegativeNumberRepresentation() const
{
    return static_cast<EktNegativeNumberRepresentation>(0);
}

void CktCellDataFormat::SetNegativeNumberRepresentation(EktNegativeNumberRepresentation) {}

bool CktCellDataFormat::IsNegativeNumberRepresentationNull() const
{
    return true;
}

void CktCellDataFormat::SetNegativeNumberRepresentationNull() {}

bool CktCellDataFormat::GetThousandsSeparator() const
{
    return false;
}

void CktCellDataFormat::SetThousandsSeparator(bool) {}

bool CktCellDataFormat::IsThousandsSeparatorNull() const
{
    return true;
}

void CktCellDataFormat::SetThousandsSeparatorNull() {}

// A derived format that stores a setting has to override its null test along with the getter;
// otherwise this method keeps counting the setting as absent. IsEmpty itself then needs no
// override.
bool CktCellDataFormat::IsEmpty() const
{
    return IsCurrencySymbolNull() && IsDecimalPlacesNull() && IsPositiveCurrencyFormatNull() && IsNegativeCurrencyFormatNull()
           && IsNegativeNumberRepresentationNull() && IsThousandsSeparatorNull();
}

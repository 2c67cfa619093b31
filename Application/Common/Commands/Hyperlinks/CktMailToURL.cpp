/*
 * Splits the part after the scheme at the first "?subject=" into an address and a subject, and
 * replaces the escapes in each half after the cut, so an escaped question mark in the address does
 * not split it.
 */
#include "CktMailToURL.h"

CktMailToURL::CktMailToURL(const CString& text) : CktURL(text) {}

CktMailToURL::~CktMailToURL() = default;

int CktMailToURL::FindSubjectSeparator(const CString& specifier) const
{
    CString lower(specifier);
    lower.MakeLower();
    return lower.Find(CString(u"?subject="));
}

CString CktMailToURL::GetAddress() const
{
    const CString specifier = GetResourceSpecifier();
    const int separator = FindSubjectSeparator(specifier);
    return ReplacePercentEscapes(separator < 0 ? specifier : specifier.Left(static_cast<unsigned>(separator)));
}

CString CktMailToURL::GetSubject() const
{
    const CString specifier = GetResourceSpecifier();
    const int separator = FindSubjectSeparator(specifier);
    if (separator < 0)
        return CString();
    return ReplacePercentEscapes(specifier.Mid(static_cast<unsigned>(separator + CString(u"?subject=").GetLength())));
}

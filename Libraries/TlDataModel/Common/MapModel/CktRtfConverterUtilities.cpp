/*
 * Decides whether a text is RTF from its opening characters alone, without parsing the rest.
 */
#include "CktRtfConverterUtilities.h"

namespace TlRtfConverterDetail {

CString NotPorted()
{
    return CString(u"TO_BE_PORTED");
}

}  // namespace TlRtfConverterDetail

bool CktRtfConverterUtilities::IsRtfText(const CString& text)
{
    // Only a match at index 0 counts: "{\rtf1\ansi" passes, while the same text after one leading
    // blank is found at index 1 and is refused.
    return !text.IsEmpty() && text.Find(CString(u"{\\rtf1")) == 0;
}

CString CktRtfConverterUtilities::ConvertFromRtfToCharFormats(const CString&, CktCharFormatArray*)
{
    return TlRtfConverterDetail::NotPorted();
}

CString CktRtfConverterUtilities::ConvertFromRtfToPlainText(const CString&)
{
    return TlRtfConverterDetail::NotPorted();
}

CString CktRtfConverterUtilities::ConvertFromCharFormatsToRtf(const CString&, CktCharFormatArray*, CktCharFormat*, bool)
{
    return TlRtfConverterDetail::NotPorted();
}

void CktRtfConverterUtilities::AppendFromCharFormatsToRtf(CString&, const CString&, CktCharFormatArray*, unsigned long) {}

#include "CktXmlStrings.h"

#include "CString.h"
#include "TCharHelpers.h"

#include <CoreFoundation/CFString.h>

CString CktXmlStrings::Copy(const CString& text)
{
    return Copy(text.GetUTF16Ptr(), static_cast<size_t>(text.GetLength()));
}

CString CktXmlStrings::Copy(const char16_t* text)
{
    return Copy(text, text == nullptr ? 0 : _tcslen(text));
}

CString CktXmlStrings::Copy(const char16_t* text, size_t count)
{
    if (text == nullptr || count == 0)
        return CString();
    // The new string's reference goes to the copy: no retain and release around it.
    CString copy;
    copy.ChangeNativeString(CFStringCreateWithCharacters(text, static_cast<CFIndex>(count)));
    return copy;
}

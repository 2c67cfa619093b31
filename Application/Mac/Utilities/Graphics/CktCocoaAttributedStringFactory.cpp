/*
 * Registers one shared factory while static objects are initialised, then answers its text
 * requests by passing them to CktCocoaTextUtilities, or straight to TlAttributedString for RTF
 * indents.
 */
#include "CktCocoaAttributedStringFactory.h"

#include "CktCocoaTextUtilities.h"

namespace CktCocoaAttributedStringFactoryDetail {

CktCocoaAttributedStringFactory g_factory;
// The comma operator runs Install for its effect and leaves true as the value. The factory is
// defined above because statics in one source file are constructed in order, so it exists before
// its address is handed over.
const bool g_installed = (CktAttributedStringFactory::Install(&g_factory), true);

}  // namespace CktCocoaAttributedStringFactoryDetail

TlAttributedString CktCocoaAttributedStringFactory::CreateAttributedString(CktTextProperty* text, bool keepNaturalAlignment)
{
    return CktCocoaTextUtilities::CreateAttributedString(text, keepNaturalAlignment);
}

TlAttributedString CktCocoaAttributedStringFactory::CreateMeasuredString(CktTextProperty* text, bool& painted)
{
    return CktCocoaTextUtilities::CreateMeasuredString(text, painted);
}

std::optional<TlFont> CktCocoaAttributedStringFactory::GetFont(CktTextProperty* text)
{
    return CktCocoaTextUtilities::GetFont(nullptr, text);
}

std::vector<int32_t> CktCocoaAttributedStringFactory::GetRTFLineIndents(const CString& rtf)
{
    return TlAttributedString::ParagraphIndentsOfRTF(rtf.GetUTF8());
}

CString CktCocoaAttributedStringFactory::CreateTextPropertyFromRTF(const CString& rtf, CktCharFormatArray* formats)
{
    return CktCocoaTextUtilities::CreateTextPropertyFromRTF(rtf, formats);
}

// The attributed strings of the Cocoa text conversions. Loading the text layer installs one.
#pragma once

#include "CktAttributedStringFactory.h"

class CktCocoaAttributedStringFactory : public CktAttributedStringFactory {
public:
    TlAttributedString CreateAttributedString(CktTextProperty* text, bool keepNaturalAlignment) override;
    TlAttributedString CreateMeasuredString(CktTextProperty* text, bool& painted) override;
    std::optional<TlFont> GetFont(CktTextProperty* text) override;
    CString CreateTextPropertyFromRTF(const CString& rtf, CktCharFormatArray* formats) override;
    std::vector<int32_t> GetRTFLineIndents(const CString& rtf) override;
};

// Makes the attributed strings of topic text and reads RTF into plain text and runs, for the
// core's text measuring and pasting. The text layer installs one when it is loaded; without one
// topic text is empty.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "CString.h"

#include <cstdint>
#include <optional>
#include <vector>

class CktCharFormatArray;
class CktTextProperty;

class CktAttributedStringFactory {
public:
    CktAttributedStringFactory() = default;
    CktAttributedStringFactory(const CktAttributedStringFactory&) = delete;
    CktAttributedStringFactory& operator=(const CktAttributedStringFactory&) = delete;
    virtual ~CktAttributedStringFactory();

    // The text with its whole-text attributes and its runs; alignment from the text unless
    // natural alignment is asked for.
    virtual TlAttributedString CreateAttributedString(CktTextProperty* text, bool keepNaturalAlignment) = 0;
    // The string to measure the text by, aligned as the text: where painted comes back false,
    // it holds all that changes a measure but not all that shows (colours, underline,
    // strikethrough), and CreateAttributedString gives the string to draw.
    virtual TlAttributedString CreateMeasuredString(CktTextProperty* text, bool& painted);
    // The font of the whole text; none when no installed face has the name.
    virtual std::optional<TlFont> GetFont(CktTextProperty* text) = 0;
    // The plain text of the RTF; appends one format a character of every run that has a font.
    virtual CString CreateTextPropertyFromRTF(const CString& rtf, CktCharFormatArray* formats) = 0;
    // How far each line of that plain text stands in (its paragraph's left indent, list levels
    // counted as indents), in the order of the lines; empty when the RTF says nothing of it.
    virtual std::vector<int32_t> GetRTFLineIndents(const CString& rtf);

    // The installed factory, or none.
    static CktAttributedStringFactory* Get();
    // Takes the factory for every later string; the caller keeps it alive.
    static void Install(CktAttributedStringFactory* factory);
};

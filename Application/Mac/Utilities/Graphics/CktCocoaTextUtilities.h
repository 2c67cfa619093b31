// Conversions between topic text and attributed strings, and between attributed strings and
// RTF: the text of the whole topic and its runs become font, colour, underline, strikethrough
// and paragraph attributes, and edited attributed strings become runs again.
#pragma once

#include "AppKit/TlAttributedString.h"
#include "CString.h"

#include <cstdint>
#include <optional>

class CktCharFormatArray;
class CktFontRange;
class CktTextFormatTarget;
class CktView;
class CktTextProperty;
class CktTopic;

class CktCocoaTextUtilities {
public:
    // The text with its whole-text attributes, then each run's in stored order; alignment from
    // the text unless natural alignment is asked for.
    static TlAttributedString CreateAttributedString(CktTextProperty* text, bool keepNaturalAlignment);
    // The same for measuring: a text of one run is made without what never changes a measure
    // (colour, underline, strikethrough), which is left for drawing (painted is false then).
    static TlAttributedString CreateMeasuredString(CktTextProperty* text, bool& painted);
    // Colour (always), strikethrough and underline (when set) of the run, or of the whole text
    // without a run.
    static TlTextAttributes GetAttributes(CktFontRange* range, CktTextProperty* text);
    // The font of the run or of the whole text; none when no installed face has the name.
    static std::optional<TlFont> GetFont(CktFontRange* range, CktTextProperty* text);
    // Replaces the text and its runs by the string's; runs without a font change nothing and
    // the underline that marks misspelled words is not stored.
    static void SetTextPropertyFromAttributedString(const TlAttributedString& string, CktTextProperty* text);
    // RTF of the whole string, its pictures held in it as PNG.
    static CString GetRTFString(const TlAttributedString& string);
    // The plain text of the RTF; appends one format a character of every run that has a font.
    // Unreadable RTF gives an empty text and no formats.
    static CString CreateTextPropertyFromRTF(const CString& rtf, CktCharFormatArray* formats);
    // The text in the topic text's font (the default face of that size when there is no such
    // face) and colour.
    static TlAttributedString CreateAttributedStringInTopicFont(CktTopic* topic, const CString& text);
    // The topic's numbering text in the view, in the topic's font; none without topic or view or
    // when the topic has no numbering there.
    static std::optional<TlAttributedString> CreateNumberingAttributedString(CktTopic* topic, CktView* view);

    // Sets on the target what differs between the two attribute sets (colour, underline,
    // strikethrough); false when nothing does. Without a target only the answer is given.
    static bool ApplyAttributeChanges(CktTextFormatTarget* target, const TlTextAttributes& oldAttributes,
                                      const TlTextAttributes& newAttributes);
    // Sets bold, italic, size or the name where the fonts differ; a face of a family's four
    // plain styles is stored by family name, any other by PostScript name.
    static bool ApplyFontChanges(CktTextFormatTarget* target, const TlFont& oldFont, const TlFont& newFont);

    // The hyphenation percentage of the options (0 to 100).
    static void SetHyphenationFactor(int percent);
    static int GetHyphenationFactor();

    static TlTextColor ColorFromPacked(uint32_t color);
    // Each component times 255, truncated, as 0xAARRGGBB.
    static uint32_t PackedFromColor(const TlTextColor& color);
};

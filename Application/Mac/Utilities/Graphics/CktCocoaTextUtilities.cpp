/*
 * Converts topic text to attributed strings and back, reads and writes RTF, and carries edits of a
 * string's attributes over to a format target. Towards strings, Create merges the text's own font
 * with its font ranges; the drawing and measuring entry points differ only in the flags they give
 * it. Back from strings, each run with a font is split out as ranges and written in full, between
 * the text's before and after modification calls. Colours cross as packed 32-bit values, alpha in
 * the top byte, and font ranges hold an inclusive last position where string runs hold a length.
 */
#include "CktCocoaTextUtilities.h"

#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktFont.h"
#include "CktFontRange.h"
#include "CktTextFormatTarget.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktTopicViewCache.h"
#include "CktView.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CktCocoaTextDetail {

// A whole percentage, kept within 0 to 100 by SetHyphenationFactor; Create divides it by 100, so
// 75 becomes 0.75.
int g_hyphenationFactor = 75;

std::string Utf8(const CString& text)
{
    return text.GetUTF8();
}

std::u16string Units(const CString& text)
{
    const char16_t* units = text.GetUTF16Ptr();
    return std::u16string(units, units + text.GetLength());
}

CString FromUnits(const std::u16string& units)
{
    // The borrowing constructor does not copy; appending does.
    CString text;
    text.Append(CString(units.data(), static_cast<unsigned long>(units.size())));
    return text;
}

std::optional<TlFont> FontOf(const CString& name, float size, bool bold, bool italic)
{
    // Topic texts mostly share one font: the last one found is kept (the faces behind it are
    // kept by the font lookup anyway). Never destroyed: strings are also made while the process
    // ends.
    struct Last {
        std::mutex mutex;
        std::u16string name;
        float size = 0.0f;
        bool bold = false;
        bool italic = false;
        bool found = false;
        std::optional<TlFont> font;
    };
    static Last* last = new Last;
    const char16_t* units = name.GetUTF16Ptr();
    // A view must not be built from a null pointer, so a name without units compares as an empty
    // string.
    const std::u16string_view wanted(units != nullptr ? units : u"", static_cast<size_t>(name.GetLength()));
    {
        // The lock covers the comparison and the copy out, and is released before the font lookup.
        // Two threads may therefore look up the same font at once; each returns its own result and
        // the later store stays.
        const std::lock_guard<std::mutex> lock(last->mutex);
        if (last->found && last->size == size && last->bold == bold && last->italic == italic && last->name == wanted)
            return last->font;
    }
    std::optional<TlFont> font = TlFont::WithName(Utf8(name), size);
    if (font && bold)
        font = font->ConvertToHaveTrait(TlFont::kBoldTrait);
    if (font && italic)
        font = font->ConvertToHaveTrait(TlFont::kItalicTrait);
    const std::lock_guard<std::mutex> lock(last->mutex);
    last->name.assign(wanted);
    last->size = size;
    last->bold = bold;
    last->italic = italic;
    // This marks the entry as filled, not that a font exists: a lookup that gave nothing is
    // remembered too and returns empty the next time.
    last->found = true;
    last->font = font;
    return font;
}

TlTextAttributes AttributesOf(uint32_t color, bool strikethrough, bool underline)
{
    TlTextAttributes attributes;
    attributes.foregroundColor = CktCocoaTextUtilities::ColorFromPacked(color);
    if (strikethrough)
        attributes.strikethroughStyle = 1;
    if (underline)
        attributes.underlineStyle = 1;
    return attributes;
}

// Whether the ranges together cover the characters up to the length.
bool CoverAll(std::vector<TlTextRange> ranges, size_t length)
{
    // The ranges come by value because sorting must not disturb the caller's list, which Create
    // pairs by index with its font ranges. After sorting, the covered end grows until a gap
    // appears: starts 0 and 5 with ends 5 and 10 cover a length of 10, but a second start of 6
    // stops at 5 and gives false.
    std::sort(ranges.begin(), ranges.end(), [](const TlTextRange& a, const TlTextRange& b) { return a.location < b.location; });
    size_t covered = 0;
    for (const TlTextRange& range : ranges) {
        if (range.location > covered)
            break;
        covered = std::max(covered, range.End());
    }
    return covered >= length;
}

// The string of a topic text; a text of one run is made without its colour, underline and
// strikethrough unless asked to paint it.
TlAttributedString Create(CktTextProperty* text, bool keepNaturalAlignment, bool paintOneRun, bool& painted);

}  // namespace CktCocoaTextDetail

TlTextColor CktCocoaTextUtilities::ColorFromPacked(uint32_t color)
{
    // The bytes from the top are alpha, red, green and blue: 0xFF336699 gives alpha 1.0, red 0.2,
    // green 0.4 and blue 0.6.
    return TlTextColor{((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                       ((color >> 24) & 0xFF) / 255.0};
}

uint32_t CktCocoaTextUtilities::PackedFromColor(const TlTextColor& color)
{
    // Clamping first keeps a component outside 0 to 1 from wrapping into a wrong byte. The product
    // is cut, not rounded: 0.5 gives 127.5 and so 127.
    auto byte = [](double component) { return static_cast<uint32_t>(std::clamp(component, 0.0, 1.0) * 255.0) & 0xFF; };
    return byte(color.alpha) << 24 | byte(color.red) << 16 | byte(color.green) << 8 | byte(color.blue);
}

void CktCocoaTextUtilities::SetHyphenationFactor(int percent) { CktCocoaTextDetail::g_hyphenationFactor = std::clamp(percent, 0, 100); }
int CktCocoaTextUtilities::GetHyphenationFactor() { return CktCocoaTextDetail::g_hyphenationFactor; }

// A range, when given, decides alone; otherwise the text's font does, and a text without one gets
// opaque black with no lines. The result holds no font, so callers add that separately through
// GetFont.
TlTextAttributes CktCocoaTextUtilities::GetAttributes(CktFontRange* range, CktTextProperty* text)
{
    if (range != nullptr)
        return CktCocoaTextDetail::AttributesOf(range->GetColor(), range->IsStrikethrough(), range->IsUnderline());
    CktFont* font = text->GetFont();
    if (font == nullptr)
        return CktCocoaTextDetail::AttributesOf(0xFF000000u, false, false);
    return CktCocoaTextDetail::AttributesOf(font->m_color.Get(), font->m_strikethrough.Get(), font->m_underline.Get());
}

std::optional<TlFont> CktCocoaTextUtilities::GetFont(CktFontRange* range, CktTextProperty* text)
{
    if (range != nullptr) {
        // A run that leaves its face to the text's font reads the font's defaults.
        CktFont* font = text->GetFont();
        // Each null test counts as 0 or 1, so the defaults are read together once at least two of
        // the four values are missing. A range with its own name and size but neither bold nor
        // italic counts 2 and triggers it; one lacking only italic does not.
        if (font != nullptr && range->m_name.IsNull() + range->m_size.IsNull() + range->m_bold.IsNull() + range->m_italic.IsNull() >= 2)
            font->LookUpFaceDefaults();
        return CktCocoaTextDetail::FontOf(range->GetName(), range->GetSize(), range->IsBold(), range->IsItalic());
    }
    CktFont* font = text->GetFont();
    if (font == nullptr)
        return std::nullopt;
    font->LookUpFaceDefaults();
    return CktCocoaTextDetail::FontOf(font->m_name.Get(), font->m_size.Get(), font->m_bold.Get(), font->m_italic.Get());
}

TlAttributedString CktCocoaTextUtilities::CreateAttributedString(CktTextProperty* text, bool keepNaturalAlignment)
{
    // Painting is requested here, so the flag Create reports back is of no interest and is
    // dropped.
    bool painted = true;
    return CktCocoaTextDetail::Create(text, keepNaturalAlignment, true, painted);
}

TlAttributedString CktCocoaTextUtilities::CreateMeasuredString(CktTextProperty* text, bool& painted)
{
    // The caller must look at painted: it comes back false for a single run, whose string then
    // carries only font and paragraph style, and true for several runs.
    return CktCocoaTextDetail::Create(text, false, false, painted);
}

TlAttributedString CktCocoaTextDetail::Create(CktTextProperty* text, bool keepNaturalAlignment, bool paintOneRun, bool& painted)
{
    using Utilities = CktCocoaTextUtilities;
    TlParagraphStyle paragraph;
    paragraph.lineBreakMode = 0;
    // With natural alignment kept, the paragraph style stays at its default alignment and the
    // layout defaults are not looked up here.
    if (!keepNaturalAlignment) {
        // Alignment, capitalisation and face, all read below.
        text->LookUpLayoutDefaults();
        switch (text->m_textAlignment.Get()) {
        case kTextAlignmentRight: paragraph.alignment = TlTextAlignment::Right; break;
        case kTextAlignmentCenter: paragraph.alignment = TlTextAlignment::Center; break;
        default: paragraph.alignment = TlTextAlignment::Left; break;
        }
    }
    paragraph.hyphenationFactor = static_cast<float>(Utilities::GetHyphenationFactor()) / 100.0f;

    std::vector<CktFontRange*> ranges = text->GetKeptFontRanges();
    // Ranges lacking an end or running backwards go first, because lengths are later computed
    // unsigned as to minus from plus one: from 5 to 2 would wrap to a huge length.
    std::erase_if(ranges, [](CktFontRange* range) { return !range->HasFromAndTo() || range->GetTo() < range->GetFrom(); });
    std::u16string units = CktCocoaTextDetail::Units(text->GetPlainText());
    // Most texts are one run, of the text's own attributes or of one range over all of it (as
    // stored texts have): made at once.
    const bool oneRun = ranges.empty()
                        || (ranges.size() == 1 && ranges.front()->GetFrom() == 0
                            && static_cast<size_t>(ranges.front()->GetTo()) + 1 >= units.size());
    // The last position is inclusive, so a range from 0 to 4 covers five units (4 + 1 >= 5). One
    // range that stops short takes the longer path below, since the rest needs the text's own
    // attributes.
    if (oneRun) {
        CktFontRange* range = ranges.empty() ? nullptr : ranges.front();
        TlTextAttributes attributes = paintOneRun ? Utilities::GetAttributes(range, text) : TlTextAttributes();
        painted = paintOneRun;
        // When no font is found the attribute is left unset and the string is still made.
        if (std::optional<TlFont> font = Utilities::GetFont(range, text))
            attributes.font = std::move(font);
        attributes.paragraphStyle = paragraph;
        return TlAttributedString(std::move(units), attributes);
    }
    // Several runs carry their colours even when the caller asked for an unpainted string, and the
    // flag tells it so.
    painted = true;
    TlAttributedString string(std::move(units));
    const TlTextRange whole{0, string.GetLength()};
    std::vector<TlTextRange> ranged;
    // Turns inclusive ends into lengths: 3 to 5 becomes location 3, length 3. Entry i must stay
    // matched to ranges[i], as the loop below reads both by the same index.
    for (CktFontRange* range : ranges)
        ranged.push_back(TlTextRange{range->GetFrom(), static_cast<size_t>(range->GetTo()) - range->GetFrom() + 1});
    // The text's own font and colours show only where no range covers the text.
    if (!CktCocoaTextDetail::CoverAll(ranged, whole.length)) {
        string.SetAttributes(whole, Utilities::GetAttributes(nullptr, text));
        if (std::optional<TlFont> font = Utilities::GetFont(nullptr, text))
            string.AddFont(whole, *font);
    }
    // Ranges are applied in list order after the text's own attributes, so where two overlap the
    // later one is set last. The font follows the attributes because GetAttributes supplies none.
    for (size_t i = 0; i < ranges.size(); ++i) {
        CktFontRange* range = ranges[i];
        const TlTextRange characters = ranged[i];
        string.SetAttributes(characters, Utilities::GetAttributes(range, text));
        if (std::optional<TlFont> font = Utilities::GetFont(range, text))
            string.AddFont(characters, *font);
    }
    // The paragraph style goes on last, over the whole string, since none of the attributes set
    // above include it.
    string.AddParagraphStyle(whole, paragraph);
    return string;
}

// Replaces the text's characters and formatting with those of the string. The old rich formatting
// is cleared before the new ranges are written, so none of it mixes with them.
void CktCocoaTextUtilities::SetTextPropertyFromAttributedString(const TlAttributedString& string, CktTextProperty* text)
{
    text->SetPlainText(CktCocoaTextDetail::FromUnits(string.GetString()));
    text->ClearRichFormatting();
    text->BeforeValuePropertyModified();
    if (!text->HasOwnPlainText())
        text->SetPlainTextFromDefault();
    size_t index = 0;
    std::vector<CktFontRange*> ranges;
    while (index < string.GetLength()) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        index = run.End();
        // The index has already moved on, so a skipped run does not stall the loop. Runs without a
        // font get no ranges, and the length test protects the End() - 1 below, which would wrap
        // for an empty run at 0.
        if (!attributes.font || run.length == 0)
            continue;
        const bool strikethrough = attributes.strikethroughStyle.has_value();
        // Style 99 marks a misspelled word, not an underline.
        const bool underline = attributes.underlineStyle.has_value() && *attributes.underlineStyle != 99;
        const uint32_t color = attributes.foregroundColor ? PackedFromColor(*attributes.foregroundColor) : 0xFF000000u;
        const TlFont& font = *attributes.font;
        ranges.clear();
        // SplitFontRanges takes an inclusive last position: a run at 4 of length 3 is passed as 4
        // to 6. The vector is reused, so it is emptied before each call to keep the previous run's
        // ranges from being overwritten.
        text->SplitFontRanges(static_cast<uint32_t>(run.location), static_cast<uint32_t>(run.End() - 1), ranges);
        for (CktFontRange* range : ranges) {
            // All seven values are written, even those that are false or black, so the range does
            // not fall back on the text's font for any of them.
            range->m_size.SetValue(font.GetPointSize());
            range->m_color.SetValue(color);
            range->m_strikethrough.SetValue(strikethrough);
            range->m_underline.SetValue(underline);
            range->m_italic.SetValue((font.GetTraits() & TlFont::kItalicTrait) != 0);
            range->m_bold.SetValue((font.GetTraits() & TlFont::kBoldTrait) != 0);
            range->m_name.SetValue(CString(font.GetPostScriptName().c_str()));
        }
    }
    // Merging waits until every run is written, because the loop holds pointers to ranges while it
    // sets them. An empty string has nothing to merge.
    if (string.GetLength() > 0)
        text->MergeFontRanges();
    text->AfterValuePropertyModified();
}

CString CktCocoaTextUtilities::GetRTFString(const TlAttributedString& string)
{
    return CString(string.GetRTF().c_str());
}

// Returns the plain text and, when formats is given, adds one entry for each UTF-16 unit of the
// runs that have a font.
CString CktCocoaTextUtilities::CreateTextPropertyFromRTF(const CString& rtf, CktCharFormatArray* formats)
{
    const TlAttributedString read = TlAttributedString::FromRTF(CktCocoaTextDetail::Utf8(rtf));
    // Topic text holds no pictures: their characters are left out.
    TlAttributedString string;
    for (size_t index = 0; index < read.GetLength();) {
        TlTextRange run;
        const TlTextAttributes& attributes = read.AttributesAtIndex(index, &run);
        // Moves at least one unit on even if the reported run does not reach past the index, so
        // the loop ends.
        index = run.End() > index ? run.End() : index + 1;
        if (!attributes.attachment)
            string.Append(read.GetString().substr(run.location, run.length), attributes);
    }
    size_t index = 0;
    // Without a formats array only the text is wanted, and this pass is skipped.
    while (index < string.GetLength() && formats != nullptr) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        index = run.End();
        if (!attributes.font)
            continue;
        const TlFont& font = *attributes.font;
        const uint32_t color = attributes.foregroundColor ? PackedFromColor(*attributes.foregroundColor) : 0xFF000000u;
        // Each unit gets an object of its own: a run of three units adds three equal formats.
        for (size_t i = 0; i < run.length; ++i)
            formats->Add(new CktCharFormat(color, font.GetPointSize(), (font.GetTraits() & TlFont::kBoldTrait) != 0,
                                           attributes.underlineStyle.has_value(), (font.GetTraits() & TlFont::kItalicTrait) != 0,
                                           attributes.strikethroughStyle.has_value(), CString(font.GetPostScriptName().c_str())));
    }
    return CktCocoaTextDetail::FromUnits(string.GetString());
}

// Only the name, size and colour of the topic's font are used; bold and italic are not carried
// over. A name that finds no face falls back to the system font at the same size, and a topic
// without a font gets 12 points in opaque black.
TlAttributedString CktCocoaTextUtilities::CreateAttributedStringInTopicFont(CktTopic* topic, const CString& text)
{
    TlTextAttributes attributes;
    CktFont* font = topic->GetTextProperty()->GetFont();
    float size = font != nullptr ? font->m_size.Get() : 12.0f;
    std::optional<TlFont> face;
    if (font != nullptr)
        face = TlFont::WithName(CktCocoaTextDetail::Utf8(font->m_name.Get()), size);
    attributes.font = face ? *face : TlFont::SystemFont(size);
    attributes.foregroundColor = ColorFromPacked(font != nullptr ? font->m_color.Get() : 0xFF000000u);
    return TlAttributedString(CktCocoaTextDetail::Units(text), attributes);
}

// Gives nothing when the topic or view is null or when the cached numbering text is empty, so
// callers need not draw an empty string.
std::optional<TlAttributedString> CktCocoaTextUtilities::CreateNumberingAttributedString(CktTopic* topic, CktView* view)
{
    if (topic == nullptr || view == nullptr)
        return std::nullopt;
    const CString& number = view->GetTopicViewCache(topic)->GetText();
    if (number.IsEmpty())
        return std::nullopt;
    return CreateAttributedStringInTopicFont(topic, number);
}

// Reports whether colour, underline or strikethrough differ, and passes the new values to the
// target if there is one. With a null target it serves as a plain comparison.
bool CktCocoaTextUtilities::ApplyAttributeChanges(CktTextFormatTarget* target, const TlTextAttributes& oldAttributes,
                                                  const TlTextAttributes& newAttributes)
{
    // Only a shortcut: sets that differ in something else, such as the font, pass this test and
    // still return false at the end.
    if (oldAttributes == newAttributes)
        return false;
    bool changed = false;
    if (oldAttributes.foregroundColor != newAttributes.foregroundColor) {
        changed = true;
        if (target != nullptr && newAttributes.foregroundColor)
            target->SetFontColor(PackedFromColor(*newAttributes.foregroundColor));
    }
    if (oldAttributes.underlineStyle != newAttributes.underlineStyle) {
        changed = true;
        // A missing style counts as 0, so removing the underline sends false, while going from
        // style 1 to 2 sends true again.
        if (target != nullptr)
            target->SetFontUnderline(newAttributes.underlineStyle.value_or(0) >= 1);
    }
    if (oldAttributes.strikethroughStyle != newAttributes.strikethroughStyle) {
        changed = true;
        if (target != nullptr)
            target->SetFontStrikethrough(newAttributes.strikethroughStyle.value_or(0) >= 1);
    }
    return changed;
}

// Unlike ApplyAttributeChanges, this returns false for a null target even when the fonts differ.
// Only the properties that changed are sent, so the target keeps its other values.
bool CktCocoaTextUtilities::ApplyFontChanges(CktTextFormatTarget* target, const TlFont& oldFont, const TlFont& newFont)
{
    if (target == nullptr || oldFont == newFont)
        return false;
    bool changed = false;
    const unsigned oldTraits = oldFont.GetTraits();
    const unsigned newTraits = newFont.GetTraits();
    if ((oldTraits & TlFont::kBoldTrait) != (newTraits & TlFont::kBoldTrait)) {
        target->SetFontBold((newTraits & TlFont::kBoldTrait) != 0);
        changed = true;
    }
    if ((oldTraits & TlFont::kItalicTrait) != (newTraits & TlFont::kItalicTrait)) {
        target->SetFontItalic((newTraits & TlFont::kItalicTrait) != 0);
        changed = true;
    }
    if (oldFont.GetPointSize() != newFont.GetPointSize()) {
        target->SetFontSize(newFont.GetPointSize());
        changed = true;
    }
    if (oldFont.GetPostScriptName() != newFont.GetPostScriptName()) {
        const std::string& style = newFont.GetStyleName();
        // For these four styles the family name is enough, because bold and italic were sent
        // above: Helvetica to Helvetica Bold sends bold and then the name "Helvetica". Another
        // style, such as "Light", cannot be expressed by those two flags, so the PostScript name
        // is sent to identify the exact face.
        const bool plainStyle = style == "Regular" || style == "Bold" || style == "Italic" || style == "Bold Italic";
        target->SetFontName(CString((plainStyle ? newFont.GetFamilyName() : newFont.GetPostScriptName()).c_str()));
        return true;
    }
    return changed;
}

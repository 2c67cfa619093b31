#include "CktRichTextCache.h"

#include "AppKit/TlTextEngine.h"
#include "CktAttributedStringFactory.h"
#include "CktGeometryUnits.h"
#include "CktSpellingUtilities.h"
#include "CString.h"
#include "CktTextProperty.h"

#include <Quartz/CGContext.h>
#include <Quartz/QuartzCairo.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace CktRichTextCacheDetail {

constexpr double kUnbounded = CktRichTextCache::kUnboundedHeight;

// White space and line ends as the platform's word walk knows them.
bool IsWhitespaceOrLineEnd(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The next word boundary after index: past the white space there, then past the word.
size_t NextWordFromIndex(const std::u16string& text, size_t index)
{
    size_t next = index;
    while (next < text.size() && IsWhitespaceOrLineEnd(text[next]))
        ++next;
    while (next < text.size() && !IsWhitespaceOrLineEnd(text[next]))
        ++next;
    return std::max(next, index + 1);
}

double WidestWordWidth(const TlAttributedString& string)
{
    if (string.GetLength() == 0)
        return 0.0;
    std::unique_ptr<TlTextLayout> layout = TlTextEngine::GetDefault().CreateLayout(string, kUnbounded, kUnbounded);
    const std::u16string& text = string.GetString();
    double widest = 0.0;
    size_t index = 0;
    while (index < text.size()) {
        size_t next = NextWordFromIndex(text, index);
        size_t first = index;
        while (first < next && IsWhitespaceOrLineEnd(text[first]))
            ++first;
        if (first == next) {
            index = next;
            continue;
        }
        size_t last = next - 1;
        while (IsWhitespaceOrLineEnd(text[last]))
            --last;
        size_t end = last + 1;
        size_t cut = first;
        while (cut < end && !IsWhitespaceOrLineEnd(text[cut]))
            ++cut;
        if (cut < end) {
            end = cut;
            next = cut;
        }
        widest = std::max(widest, layout->GetBoundingWidth(TlTextRange{first, end - first}));
        index = next;
    }
    return widest;
}

// Whether a paragraph of the string cuts its lines short instead of wrapping them.
bool TruncatesLines(const TlAttributedString& string)
{
    for (size_t index = 0; index < string.GetLength();) {
        TlTextRange run;
        const TlTextAttributes& attributes = string.AttributesAtIndex(index, &run);
        if (attributes.paragraphStyle && attributes.paragraphStyle->lineBreakMode == 4)
            return true;
        index = run.End() > index ? run.End() : index + 1;
    }
    return false;
}

// A layout on one line no wider than its container holds no word wider than the container.
bool FitsOnOneLine(const std::vector<TlLineFragment>& lines, double width)
{
    return lines.size() == 1 && lines.front().usedRect.width <= width;
}

// Lines no wider than their container that each start at a word hold no word wider than it:
// a wider word would have been broken within.
bool BreaksNoWord(const std::u16string& text, const std::vector<TlLineFragment>& lines, double width)
{
    for (const TlLineFragment& line : lines) {
        const size_t start = line.characters.location;
        if (line.usedRect.width > width || (start > 0 && start <= text.size() && !IsWhitespaceOrLineEnd(text[start - 1])))
            return false;
    }
    return true;
}

// The string of one run with the colour and lines of the other's first character.
TlAttributedString ShownAs(TlAttributedString string, const TlAttributedString& shown)
{
    if (string.GetLength() == 0 || shown.GetLength() == 0)
        return string;
    const TlTextAttributes& first = shown.AttributesAtIndex(0, nullptr);
    const TlTextRange all{0, string.GetLength()};
    if (first.foregroundColor)
        string.AddForegroundColor(all, *first.foregroundColor);
    if (first.underlineStyle)
        string.AddUnderlineStyle(all, *first.underlineStyle);
    if (first.strikethroughStyle)
        string.AddStrikethroughStyle(all, *first.strikethroughStyle);
    return string;
}

// Sizes a layout for drawing in a box found from its own measure through millimetres: a width
// that differs from the container's only by that rounding keeps the lines laid out.
void SizeForDrawing(TlTextLayout& layout, double width, double height)
{
    const double container = layout.GetContainerWidth();
    layout.SetContainerSize(std::abs(width - container) < 1e-3 ? container : width, height);
}

// Off in tests that compare with the full layout.
bool g_shortcuts = true;

TlTextRect Integral(const TlTextRect& rect)
{
    if (rect.width <= 0 || rect.height <= 0)
        return TlTextRect{};
    double minX = std::floor(rect.x), minY = std::floor(rect.y);
    return TlTextRect{minX, minY, std::ceil(rect.x + rect.width) - minX, std::ceil(rect.y + rect.height) - minY};
}

}  // namespace CktRichTextCacheDetail

CktRichTextCache::CktRichTextCache(CktShapedTextCache* shapedTexts) : m_pShapedTexts(shapedTexts), m_key(0) {}

void CktRichTextCache::SetMeasureShortcuts(bool enabled)
{
    CktRichTextCacheDetail::g_shortcuts = enabled;
}
CktRichTextCache::~CktRichTextCache()
{
    Forget();
}

std::unique_ptr<TlTextLayout> CktRichTextCache::CreateTextStorage(double wrapWidth, double height, const TlAttributedString& string)
{
    return FitTextStorage(wrapWidth, height, string, nullptr, nullptr);
}

TlTextRect CktRichTextCache::MeasureTextStorage(double wrapWidth, const TlAttributedString& string, TlWordMeasures* words,
                                                std::unique_ptr<TlTextLayout>* kept)
{
    TlTextRect used;
    // A text on one line in the box is measured at the box's width, then at its own integral
    // width, as laying it out would.
    const TlTextEngine& engine = TlTextEngine::GetDefault();
    TlTextRect atWrap;
    if (words != nullptr && CktRichTextCacheDetail::g_shortcuts && engine.MeasureLine(string, wrapWidth, *words, atWrap)) {
        const TlTextRect integral = CktRichTextCacheDetail::Integral(atWrap);
        if (integral.width != 0 && engine.MeasureLine(string, integral.width, *words, used))
            return used;
    }
    std::unique_ptr<TlTextLayout> layout = FitTextStorage(wrapWidth, kUnboundedHeight, string, &used, words);
    if (!layout)
        return used;
    used = layout->GetUsedRect();
    if (kept != nullptr && string.GetLength() >= kKeptFitLength)
        *kept = std::move(layout);
    return used;
}

std::unique_ptr<TlTextLayout> CktRichTextCache::FitTextStorage(double wrapWidth, double height, const TlAttributedString& string,
                                                                TlTextRect* usedOnly, TlWordMeasures* words)
{
    if (string.GetLength() == 0)
        return TlTextEngine::GetDefault().CreateLayout(string, std::max(wrapWidth, 0.0), height);
    // No word may be wider than the box. Most texts fit on one line at the wrap width, which
    // tells that without measuring each word.
    TlTextEngine& engine = TlTextEngine::GetDefault();
    std::unique_ptr<TlTextLayout> layout = words != nullptr && CktRichTextCacheDetail::g_shortcuts
                                               ? engine.CreateMeasuredLayout(string, wrapWidth, height, *words)
                                               : engine.CreateLayout(string, wrapWidth, height);
    const bool truncates = CktRichTextCacheDetail::TruncatesLines(string);
    const std::vector<TlLineFragment> wrapped = layout->GetLineFragments();
    const bool oneLine = !truncates && CktRichTextCacheDetail::FitsOnOneLine(wrapped, wrapWidth);
    const bool shortcuts = CktRichTextCacheDetail::g_shortcuts;
    if (!oneLine && !(shortcuts && !truncates && CktRichTextCacheDetail::BreaksNoWord(string.GetString(), wrapped, wrapWidth))) {
        double widest = 0.0;
        if (words == nullptr || !shortcuts || !engine.MeasureWidestWord(string, *words, widest))
            widest = CktRichTextCacheDetail::WidestWordWidth(string);
        if (widest > wrapWidth)
            layout->SetContainerSize(widest, height);
    }
    const TlTextRect used = CktRichTextCacheDetail::Integral(layout->GetUsedRect());
    const double width = used.width != 0 ? used.width : wrapWidth;
    const double usedHeight = used.height != 0 ? used.height : height;
    // One line stays one line in its own width: a measure alone need not lay it out again.
    if (usedOnly != nullptr && oneLine && CktRichTextCacheDetail::g_shortcuts && layout->GetUsedRectAtContainerWidth(width, *usedOnly))
        return nullptr;
    layout->SetContainerSize(width, usedHeight);
    const std::vector<TlLineFragment> lines = layout->GetLineFragments();
    if (lines.size() > 1) {
        // A last line much shorter than the box goes back up: the box widens by its width.
        const double lastWidth = lines.back().usedRect.width;
        const double limit = std::min(0.4 * width, 30.0 * 72.0 / 25.4);
        if (limit > lastWidth)
            layout->SetContainerSize(width + lastWidth, usedHeight);
    }
    return layout;
}

namespace CktRichTextCacheSpelling {

// The layout with misspelling marks of a cache drawn with them, kept beside the caches (which
// have a fixed size) until the cache lays out again; no layout when the text has no such word.
struct Marked {
    std::u16string text;
    size_t ignoredRanges = 0;
    uint16_t language = 0;
    std::unique_ptr<TlTextLayout> layout;
    // The key of the text measured with what shows when the marks were made; 0 for others.
    uint64_t measured = 0;
};

std::unordered_map<const CktRichTextCache*, Marked>& Table()
{
    static std::unordered_map<const CktRichTextCache*, Marked> table;
    return table;
}

}  // namespace CktRichTextCacheSpelling

void CktRichTextCache::Forget()
{
    if (auto& marked = CktRichTextCacheSpelling::Table(); !marked.empty())
        marked.erase(this);
    if (m_kept == Kept::kOwn)
        delete m_pOwn;
    m_key = 0;
    m_kept = Kept::kNothing;
    m_layout.reset();
    m_empty = true;
    m_painted = true;
    m_layoutPainted = false;
}

void CktRichTextCache::Layout(CktTextProperty* text, float width, float minimumWidth)
{
    // The marks of a text measured with what shows stay while the same text is measured again
    // (a long text is not fitted again for them); they are checked again when drawn.
    std::unique_ptr<CktRichTextCacheSpelling::Marked> marks;
    if (auto& table = CktRichTextCacheSpelling::Table(); !table.empty()) {
        if (const auto found = table.find(this); found != table.end() && found->second.measured != 0)
            marks = std::make_unique<CktRichTextCacheSpelling::Marked>(std::move(found->second));
    }
    Forget();
    m_width = width;
    m_minimumWidth = minimumWidth;
    if (text == nullptr)
        return;
    // Measured through the view's texts, a text of one run leaves what only shows for drawing:
    // equal texts of other colours share a measure, and a text not drawn never looks its
    // colours up.
    const bool shared = m_pShapedTexts != nullptr && CktRichTextCacheDetail::g_shortcuts;
    CktAttributedStringFactory* factory = CktAttributedStringFactory::Get();
    TlAttributedString string;
    if (factory != nullptr)
        string = shared ? factory->CreateMeasuredString(text, m_painted) : factory->CreateAttributedString(text, false);
    // A long text keeps the fit of its measure for drawing: it is measured as it shows.
    if (shared && !m_painted && string.GetLength() >= kKeptFitLength) {
        string = factory->CreateAttributedString(text, false);
        m_painted = true;
    }
    const double wrap = GetWrapWidth();
    m_empty = string.GetLength() == 0;
    // The view's texts keep the measured one while they can; the topic's text tells it again.
    if (shared) {
        m_key = m_pShapedTexts->Shape(string, wrap)->key;
        m_kept = Kept::kKey;
    } else {
        m_pOwn = new CktShapedText(*CktShapedTextCache::ShapeAlone(string, wrap));
        m_kept = Kept::kOwn;
    }
    if (marks && marks->measured == MarkedKey())
        CktRichTextCacheSpelling::Table()[this] = std::move(*marks);
}

uint64_t CktRichTextCache::MarkedKey() const
{
    const CktShapedText* measured = m_painted && !m_empty ? GetMeasured() : nullptr;
    return measured != nullptr ? measured->key : 0;
}

double CktRichTextCache::GetWrapWidth() const
{
    const double wrap = static_cast<double>(m_width) * 72.0 / 25.4;
    return wrap == 0 ? CktRichTextCacheDetail::kUnbounded : wrap;
}

const CktRichTextCache::CktShapedText* CktRichTextCache::GetMeasured() const
{
    switch (m_kept) {
    case Kept::kOwn: return m_pOwn;
    case Kept::kKey: return m_pShapedTexts->Find(m_key);
    default: return nullptr;
    }
}

TlTextLayout* CktRichTextCache::GetTextLayout() const
{
    // The view's measures of words find the box without laying the text out; it is laid out
    // once, when drawn.
    if (!m_layout) {
        if (TlTextLayout* kept = KeptFit())
            return kept;
        if (const CktShapedText* measured = GetMeasured()) {
            m_layout = FitTextStorage(measured->wrapWidth, CktRichTextCacheDetail::kUnbounded, measured->string, nullptr,
                                      GetWordMeasures());
            m_layoutPainted = m_painted;
        }
    }
    return m_layout.get();
}

TlTextLayout* CktRichTextCache::KeptFit() const
{
    const CktShapedText* measured = m_painted ? GetMeasured() : nullptr;
    return measured != nullptr ? measured->layout.get() : nullptr;
}

CktFloatRect CktRichTextCache::GetBounds() const
{
    const CktShapedText* measured = m_empty ? nullptr : GetMeasured();
    if (measured == nullptr)
        return CktFloatRect();
    const TlTextRect used = measured->usedRect;
    CktFloatRect bounds(static_cast<float>(used.x * 25.4 / 72.0), static_cast<float>(used.y * 25.4 / 72.0),
                        static_cast<float>(used.width * 25.4 / 72.0), static_cast<float>(used.height * 25.4 / 72.0));
    if (bounds.width < m_minimumWidth)
        bounds.width = m_minimumWidth;
    return bounds;
}

void CktRichTextCache::Draw(CGContextRef target, CktTextProperty* text, bool flipped, float x, float y, float width, float height,
                            bool showSpellingErrors, uint16_t language)
{
    if (m_kept == Kept::kNothing || m_empty)
        return;
    cairo_t* context = target != nullptr ? CGContextGetCairoContext(target) : nullptr;
    if (context == nullptr)
        return;
    CktAttributedStringFactory* factory = CktAttributedStringFactory::Get();
    if (showSpellingErrors && text != nullptr && factory != nullptr) {
        // Checked again only when the words, the ignored ranges or the language change.
        const CString& plain = text->m_plainText.Get();
        const std::u16string words(plain.GetUTF16Ptr(), static_cast<size_t>(plain.GetLength()));
        const size_t ignored = text->GetIgnoreSpellingRanges().size();
        CktRichTextCacheSpelling::Marked& marked = CktRichTextCacheSpelling::Table()[this];
        if (marked.text != words || marked.ignoredRanges != ignored || marked.language != language || marked.text.empty()) {
            marked.text = words;
            marked.ignoredRanges = ignored;
            marked.language = language;
            marked.layout.reset();
            marked.measured = MarkedKey();
            TlAttributedString string = factory->CreateAttributedString(text, false);
            const TlAttributedString unmarked = string;
            CktSpellingUtilities::MarkMisspelledWords(string, text, language);
            if (!(string == unmarked))
                marked.layout = FitTextStorage(GetWrapWidth(), CktRichTextCacheDetail::kUnbounded, string, nullptr, GetWordMeasures());
        }
        if (TlTextLayout* layout = marked.layout.get()) {
            CktRichTextCacheDetail::SizeForDrawing(*layout, width, height);
            cairo_save(context);
            cairo_translate(context, x, y);
            if (!flipped)
                cairo_scale(context, 1, -1);
            layout->Draw(context, 0, 0);
            cairo_restore(context);
            return;
        }
    }
    // The fit kept with the measure of a long text is that of the string drawn: the text as
    // measured, with what shows.
    TlTextLayout* kept = m_layout ? nullptr : KeptFit();
    if (kept == nullptr && m_kept == Kept::kKey && !(m_layout && m_layoutPainted) && text != nullptr && factory != nullptr) {
        // The whole string of the text measured adds only what shows to the measured one; a text
        // that is no longer the one measured is drawn as measured, in the colours and lines the
        // text has now (as it is now where the measured one is no longer known).
        const TlAttributedString whole = factory->CreateAttributedString(text, false);
        const double wrap = GetWrapWidth();
        const bool same = m_key == (m_painted                   ? CktShapedTextCache::Key(whole, wrap)
                                    : whole.GetRunCount() == 1 ? CktShapedTextCache::KeyWithoutWhatShows(whole, wrap)
                                                               : 0);
        const CktShapedText* measured = same ? nullptr : GetMeasured();
        TlAttributedString shown;
        const TlAttributedString* drawn = &whole;
        if (measured != nullptr && m_painted) {
            drawn = &measured->string;
        } else if (measured != nullptr) {
            shown = CktRichTextCacheDetail::ShownAs(measured->string, whole);
            drawn = &shown;
        }
        m_layout = FitTextStorage(wrap, CktRichTextCacheDetail::kUnbounded, *drawn, nullptr, GetWordMeasures());
        m_layoutPainted = true;
    }
    TlTextLayout* layout = kept != nullptr ? kept : GetTextLayout();
    if (layout == nullptr)
        return;
    CktRichTextCacheDetail::SizeForDrawing(*layout, width, height);
    if (flipped) {
        layout->Draw(context, x, y);
        return;
    }
    // Lines run downwards from the point even where the space grows upwards.
    cairo_save(context);
    cairo_translate(context, x, y);
    cairo_scale(context, 1, -1);
    layout->Draw(context, 0, 0);
    cairo_restore(context);
}

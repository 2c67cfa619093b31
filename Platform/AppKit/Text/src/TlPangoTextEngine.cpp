#include "AppKit/TlTextEngine.h"
#include "AppKit/TlTextBreaks.h"

#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace TlPangoText {

// One context for every layout: 72 dots per inch, so that one layout unit is one point, and
// unhinted metrics, so that widths do not depend on the device.
PangoContext* SharedContext()
{
    static PangoContext* context = [] {
        PangoFontMap* fontMap = pango_cairo_font_map_new();
        PangoContext* made = pango_font_map_create_context(fontMap);
        g_object_unref(fontMap);
        pango_cairo_context_set_resolution(made, 72.0);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        // The font map's caches go with the context at exit, so that leak checkers see none.
        std::atexit([] { g_object_unref(SharedContext()); });
        return made;
    }();
    return context;
}

// Pango breaks a paragraph into lines in time that grows with the square of its length, and
// keeps its width in 32-bit units (a paragraph of some 300,000 characters comes back empty). A
// paragraph longer than this many bytes ends at its next space, which becomes a line break.
constexpr size_t kLongestParagraphAtSpace = 16384;
// Past this many bytes without a space, a line break goes in between two characters.
constexpr size_t kLongestParagraph = 131072;

// UTF-8 of the text with the byte offset of every UTF-16 unit (and of the end); paragraphs are
// cut to the lengths above.
void ToUtf8(const std::u16string& text, std::string& utf8, std::vector<int>& offsets)
{
    utf8.clear();
    utf8.reserve(text.size());
    offsets.assign(text.size() + 1, 0);
    size_t paragraph = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t length = utf8.size() - paragraph;
        const bool atSpace = text[i] == u' ' && length >= kLongestParagraphAtSpace;
        if (!atSpace && length >= kLongestParagraph && (text[i] < 0xDC00 || text[i] >= 0xE000)) {
            utf8 += '\n';
            paragraph = utf8.size();
        }
        offsets[i] = static_cast<int>(utf8.size());
        uint32_t c = atSpace ? u'\n' : text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            offsets[i + 1] = static_cast<int>(utf8.size());
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c == 0x2029 || c == u'\r')
            c = u'\n';
        if (c == u'\n')
            paragraph = utf8.size() + 1;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    offsets[text.size()] = static_cast<int>(utf8.size());
}

// The font's size in Pango units; a size that is not a number is not asked for. FreeType takes
// no more than 65,535 pixels per em, and a face it refuses stays refused for every later text in
// the process: the size is kept below that at the largest zoom on a doubled screen.
double DescribedSize(const TlFont& font)
{
    const double size = font.GetPointSize();
    return (std::isfinite(size) ? std::min(size, 4000.0) : 12.0) * PANGO_SCALE;
}

PangoFontDescription* Describe(const TlFont& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.GetFaceFamily().c_str());
    pango_font_description_set_weight(description, static_cast<PangoWeight>(font.GetFaceWeight()));
    pango_font_description_set_style(description, font.IsFaceItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    int width = font.GetFaceWidth();
    PangoStretch stretch = width <= 75 ? PANGO_STRETCH_CONDENSED : width <= 87 ? PANGO_STRETCH_SEMI_CONDENSED
                         : width >= 125 ? PANGO_STRETCH_EXPANDED : PANGO_STRETCH_NORMAL;
    pango_font_description_set_stretch(description, stretch);
    pango_font_description_set_absolute_size(description, DescribedSize(font));
    return description;
}

double ToPoints(int64_t units) { return static_cast<double>(units) / PANGO_SCALE; }

// Attributes that change nothing shown but end Pango's runs at the cuts of the text's long
// stretches without a break, each from one cut to the next (the last to the end of the text).
void CutUnbrokenStretches(std::string_view text, PangoAttrList* list)
{
    const std::vector<size_t> cuts = TlTextBreaks::UnbrokenRunCuts(text);
    for (size_t k = 0; k < cuts.size(); ++k) {
        PangoAttribute* attribute = pango_attr_rise_new(0);
        attribute->start_index = static_cast<guint>(cuts[k]);
        attribute->end_index = static_cast<guint>(k + 1 < cuts.size() ? cuts[k + 1] : text.size());
        pango_attr_list_insert(list, attribute);
    }
}

// Pango lays out a text in time that grows with the square of its number of paragraphs: a text
// longer than this many bytes is laid out in blocks of whole paragraphs of the text, each a
// layout of its own, stacked one under the other. The breaks put into a long paragraph do not
// end a block: such a paragraph stays in one layout, whatever its length.
constexpr size_t kBlockBytes = 4096;

// The attributes of the text's runs, their indices bytes of its UTF-8, in the order of the runs;
// the paragraph style is the first run's.
std::vector<PangoAttribute*> AttributesOf(const TlAttributedString& text, const std::vector<int>& offsets, TlParagraphStyle& paragraph)
{
    std::vector<PangoAttribute*> made;
    size_t index = 0;
    while (index < text.GetLength()) {
        TlTextRange range;
        const TlTextAttributes& attributes = text.AttributesAtIndex(index, &range);
        if (index == 0 && attributes.paragraphStyle)
            paragraph = *attributes.paragraphStyle;
        auto add = [&](PangoAttribute* attribute) {
            attribute->start_index = static_cast<guint>(offsets[range.location]);
            attribute->end_index = static_cast<guint>(offsets[range.End()]);
            made.push_back(attribute);
        };
        if (attributes.font) {
            PangoFontDescription* description = Describe(*attributes.font);
            add(pango_attr_font_desc_new(description));
            pango_font_description_free(description);
        }
        if (attributes.foregroundColor) {
            const TlTextColor& c = *attributes.foregroundColor;
            auto channel = [](double v) { return static_cast<guint16>(std::isnan(v) ? 0 : std::lround(std::clamp(v, 0.0, 1.0) * 65535.0)); };
            add(pango_attr_foreground_new(channel(c.red), channel(c.green), channel(c.blue)));
            add(pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.alpha))));
        }
        if (attributes.underlineStyle && *attributes.underlineStyle != 0)
            add(pango_attr_underline_new(*attributes.underlineStyle == 99 ? PANGO_UNDERLINE_ERROR : PANGO_UNDERLINE_SINGLE));
        // A misspelled word's mark is red, as in the text fields.
        if (attributes.underlineStyle && *attributes.underlineStyle == 99)
            add(pango_attr_underline_color_new(0xE6E6, 0x1A1A, 0x1A1A));
        if (attributes.strikethroughStyle && *attributes.strikethroughStyle != 0)
            add(pango_attr_strikethrough_new(TRUE));
        index = range.End();
    }
    return made;
}

// The logical width of the space at the byte in the text, shaped as one item of the analysis.
int SpaceWidthIn(const std::string& text, size_t space, const PangoAnalysis& analysis)
{
    const int length = static_cast<int>(text.size());
    PangoGlyphString* glyphs = pango_glyph_string_new();
    pango_shape_with_flags(text.data(), length, text.data(), length, &analysis, glyphs, PANGO_SHAPE_NONE);
    std::vector<int> widths(static_cast<size_t>(g_utf8_strlen(text.data(), length)), 0);
    pango_glyph_string_get_logical_widths(glyphs, text.data(), length, analysis.level, widths.data());
    pango_glyph_string_free(glyphs);
    const auto character = static_cast<size_t>(g_utf8_pointer_to_offset(text.data(), text.data() + space));
    return character < widths.size() ? widths[character] : INT_MAX;
}

// Whether a layout whose lines are laid out breaks them alike at the narrower width, which it
// then need not be laid out again for. Pango fills each line with what fits, a wrapped line
// measured without its trailing space as the space measures within the paragraph, and draws
// that space as it measures at the end of the line. Left-aligned lines of one left-to-right
// run that fit the width so measured keep their breaks.
bool KeepsLinesAt(PangoLayout* layout, int target)
{
    if (target <= 0 || pango_layout_get_width(layout) <= target || pango_layout_get_alignment(layout) != PANGO_ALIGN_LEFT
        || pango_layout_get_justify(layout) || pango_layout_get_indent(layout) != 0
        || pango_layout_get_ellipsize(layout) != PANGO_ELLIPSIZE_NONE)
        return false;
    const char* text = pango_layout_get_text(layout);
    // The room a trailing space takes from a line's fit: its width alone, less its width before
    // the next line's first character, by face and the characters round it.
    std::map<std::pair<PangoFont*, std::string>, int> spaces;
    for (GSList* lines = pango_layout_get_lines_readonly(layout); lines != nullptr; lines = lines->next) {
        auto* line = static_cast<PangoLayoutLine*>(lines->data);
        if (line->resolved_dir != PANGO_DIRECTION_LTR || (line->runs != nullptr && line->runs->next != nullptr))
            return false;
        if (line->runs == nullptr)
            continue;
        const PangoAnalysis& analysis = static_cast<PangoGlyphItem*>(line->runs->data)->item->analysis;
        PangoRectangle logical;
        pango_layout_line_get_extents(line, nullptr, &logical);
        if (analysis.level != 0 || logical.x != 0 || logical.width > target)
            return false;
        const char* end = text + line->start_index + line->length;
        const auto* next = lines->next != nullptr ? static_cast<PangoLayoutLine*>(lines->next->data) : nullptr;
        const bool last = next == nullptr || next->is_paragraph_start;
        if (last && (line->length == 0 || (end[-1] != ' ' && end[-1] != '\t')))
            continue;
        if (line->length < 2 || end[-1] != ' ' || (!last && text + next->start_index != end))
            return false;
        // A paragraph's last line is measured with its trailing space, which it may draw without.
        const char* before = g_utf8_prev_char(end - 1);
        std::string pair(before, end);
        if (!last)
            pair.append(end, static_cast<size_t>(g_utf8_next_char(end) - end));
        auto found = spaces.find({analysis.font, pair});
        if (found == spaces.end()) {
            const size_t space = static_cast<size_t>(end - 1 - before);
            const int alone = SpaceWidthIn(pair.substr(0, space + 1), space, analysis);
            const int within = last ? 0 : SpaceWidthIn(pair, space, analysis);
            found = spaces.emplace(std::make_pair(analysis.font, pair), alone == INT_MAX || within == INT_MAX ? INT_MAX : alone - within).first;
        }
        if (found->second == INT_MAX || static_cast<int64_t>(logical.width) + found->second > target)
            return false;
    }
    return true;
}

class Layout : public TlTextLayout {
public:
    Layout(const TlAttributedString& text, double width, double height) : m_text(text)
    {
        ToUtf8(text.GetString(), m_utf8, m_offsets);
        TlParagraphStyle paragraph;
        std::vector<PangoAttribute*> attributes = AttributesOf(text, m_offsets, paragraph);
        size_t first = 0;
        for (size_t start = 0;;) {
            const size_t end = BlockEnd(start);
            AddBlock(start, end, attributes, first, paragraph);
            if (end == m_utf8.size())
                break;
            start = end + 1;  // the line break between two blocks is in neither
        }
        for (PangoAttribute* attribute : attributes)
            pango_attribute_destroy(attribute);
        SetContainerSize(width, height);
    }
    ~Layout() override
    {
        for (const Block& block : m_blocks)
            g_object_unref(block.layout);
    }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void SetContainerSize(double width, double height) override
    {
        // A height alone changes no line: what was found for the width stays.
        if (m_sized && width == m_width) {
            m_height = height;
            return;
        }
        m_sized = true;
        m_width = width;
        m_height = height;
        // Pango counts widths in 32-bit units; a container this wide, or of no width that is a
        // number, does not wrap.
        double units = width * PANGO_SCALE;
        m_unbounded = !(units < 1e9);
        m_units = m_unbounded ? -1 : static_cast<int>(std::floor(std::max(units, -1.0)));
        // Blocks laid out already keep their lines where the narrower width would break them alike.
        const bool laidOut = !m_tops.empty();
        for (const Block& block : m_blocks)
            if (!laidOut || !KeepsLinesAt(block.layout, m_units))
                pango_layout_set_width(block.layout, m_units);
        m_tops.clear();
        m_lineX.clear();
        m_lines.clear();
        m_shown.clear();
    }
    double GetContainerWidth() const override { return m_width; }
    double GetContainerHeight() const override { return m_height; }

    TlTextRect GetUsedRect() const override { return UsedRectOf(Lines()); }

    bool GetUsedRectAtContainerWidth(double width, TlTextRect& used) const override
    {
        // Only one line that is not cut short and fits both containers: it stays as it is, and
        // only its alignment offset moves.
        if (m_blocks.size() != 1)
            return false;
        PangoLayout* layout = m_blocks.front().layout;
        const int current = m_units;
        const double units = width * PANGO_SCALE;
        if (m_utf8.empty() || current <= 0 || !(units < 1e9) || pango_layout_get_ellipsize(layout) != PANGO_ELLIPSIZE_NONE
            || pango_layout_get_indent(layout) != 0 || pango_layout_get_line_count(layout) != 1)
            return false;
        const int target = static_cast<int>(std::floor(units));
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        pango_layout_iter_free(iter);
        // Two units of room tell left, centred and right lines apart; a width of whole points
        // rounds a centred line's offset, which the offset found now does not confirm.
        if (target <= 0 || logical.width > target || current - logical.width < 2 || (logical.width & (PANGO_SCALE - 1)) == 0)
            return false;
        int now = 0;
        int then = 0;
        if (!AlignmentOffset(current, logical.width, now) || now != logical.x || !AlignmentOffset(target, logical.width, then))
            return false;
        TlLineFragment fragment;
        fragment.usedRect = TlTextRect{ToPoints(then), ToPoints(logical.y), ToPoints(logical.width), ToPoints(logical.height)};
        used = UsedRectOf({fragment});
        return true;
    }

    static TlTextRect UsedRectOf(const std::vector<TlLineFragment>& fragments)
    {
        if (fragments.empty())
            return {};
        bool any = false;
        double minX = 0, maxX = 0, bottom = 0;
        for (const TlLineFragment& fragment : fragments) {
            bottom = fragment.usedRect.y + fragment.usedRect.height;
            if (fragment.usedRect.width <= 0)
                continue;
            minX = any ? std::min(minX, fragment.usedRect.x) : fragment.usedRect.x;
            maxX = any ? std::max(maxX, fragment.usedRect.x + fragment.usedRect.width) : fragment.usedRect.x + fragment.usedRect.width;
            any = true;
        }
        return TlTextRect{minX, 0, maxX - minX, bottom};
    }

    std::vector<TlLineFragment> GetLineFragments() const override { return Lines(); }

    // The lines, found once per container size.
    const std::vector<TlLineFragment>& Lines() const
    {
        std::vector<TlLineFragment>& fragments = m_lines;
        if (m_utf8.empty() || !fragments.empty())
            return fragments;
        Place();
        size_t count = 0;
        for (const Block& block : m_blocks)
            count += static_cast<size_t>(pango_layout_get_line_count(block.layout));
        fragments.reserve(count);
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            PangoLayoutIter* iter = pango_layout_get_iter(m_blocks[b].layout);
            do {
                PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
                PangoRectangle logical;
                pango_layout_iter_get_line_extents(iter, nullptr, &logical);
                TlLineFragment fragment;
                fragment.characters.location = UnitAt(m_blocks[b].start + line->start_index);
                fragment.usedRect =
                    TlTextRect{ToPoints(logical.x), ToPoints(m_tops[b] + logical.y), ToPoints(logical.width), ToPoints(logical.height)};
                fragments.push_back(fragment);
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
        }
        // The lines' character ranges run up to the next line's start.
        for (size_t i = 0; i + 1 < fragments.size(); ++i)
            fragments[i].characters.length = fragments[i + 1].characters.location - fragments[i].characters.location;
        if (!fragments.empty())
            fragments.back().characters.length = m_text.GetLength() - fragments.back().characters.location;
        return fragments;
    }

    double GetBoundingWidth(TlTextRange characters) const override
    {
        // The x ranges of the characters on each line they lie on, in one pass over the lines:
        // asking every character's place would walk its run again for each one.
        const size_t length = m_text.GetLength();
        size_t first = std::min(characters.location, length);
        size_t end = characters.length < length - first ? first + characters.length : length;
        if (first > 0 && first < end && m_offsets[first] == m_offsets[first - 1])
            ++first;  // the second unit of a pair belongs to the first
        if (end > first && end < length && m_offsets[end] == m_offsets[end - 1])
            ++end;  // the first unit of a pair brings the second
        if (first >= end)
            return 0.0;
        const int startByte = m_offsets[first];
        const int endByte = m_offsets[end];
        int within = 0;
        if (WidthWithinALine(startByte, endByte, within))
            return ToPoints(within);
        bool any = false;
        int minX = 0, maxX = 0;
        Place();
        for (const Block& block : m_blocks) {
            if (block.start >= endByte)
                break;
            for (GSList* lines = pango_layout_get_lines_readonly(block.layout); lines != nullptr; lines = lines->next) {
                auto* line = static_cast<PangoLayoutLine*>(lines->data);
                const int from = std::max(startByte - block.start, line->start_index);
                const int to = std::min(endByte - block.start, line->start_index + line->length);
                if (from >= to)
                    continue;
                int* ranges = nullptr;
                int count = 0;
                pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
                for (int k = 0; k < count; ++k) {
                    const int a = std::min(ranges[2 * k], ranges[2 * k + 1]);
                    const int b = std::max(ranges[2 * k], ranges[2 * k + 1]);
                    minX = any ? std::min(minX, a) : a;
                    maxX = any ? std::max(maxX, b) : b;
                    any = true;
                }
                g_free(ranges);
            }
        }
        return any ? ToPoints(maxX) - ToPoints(minX) : 0.0;
    }

    void Draw(cairo_t* context, double x, double y) const override
    {
        if (m_utf8.empty())
            return;
        Place();
        // Blocks far from the clip are not shown: glyphs reach past their lines by less than a
        // block's height.
        double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
        cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
        cairo_save(context);
        cairo_set_source_rgb(context, 0, 0, 0);
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            const double top = y + ToPoints(m_tops[b]);
            const double height = ToPoints(m_tops[b + 1] - m_tops[b]);
            if (m_blocks.size() > 1 && (top + 2 * height < clipTop || top - height > clipBottom))
                continue;
            // A block of a text of the length a topic's title has is shown whole.
            const size_t bytes = (b + 1 < m_blocks.size() ? static_cast<size_t>(m_blocks[b + 1].start) : m_utf8.size())
                                 - static_cast<size_t>(m_blocks[b].start);
            if (bytes < kBlockBytes || !ShowLinesInSight(context, b, x, top, clipLeft, clipTop, clipRight, clipBottom)) {
                cairo_move_to(context, x, top);
                pango_cairo_show_layout(context, m_blocks[b].layout);
            }
        }
        cairo_restore(context);
    }

    // The logical extents of the text's only line, when one run of the named face holds it all.
    bool GetSingleRunExtents(const std::string& face, PangoRectangle& logical) const
    {
        if (m_utf8.empty() || m_blocks.size() != 1 || pango_layout_get_line_count(m_blocks.front().layout) != 1)
            return false;
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_blocks.front().layout, 0);
        if (line == nullptr || line->runs == nullptr || line->runs->next != nullptr)
            return false;
        const auto* run = static_cast<const PangoLayoutRun*>(line->runs->data);
        PangoFontDescription* description = pango_font_describe(run->item->analysis.font);
        char* name = pango_font_description_to_string(description);
        const bool same = face == name;
        g_free(name);
        pango_font_description_free(description);
        if (!same)
            return false;
        PangoLayoutIter* iter = pango_layout_get_iter(m_blocks.front().layout);
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        pango_layout_iter_free(iter);
        return true;
    }

    // The offset of a line of the width in a layout of the width, by the alignment, as Pango
    // places a line that is not justified; false where it is not known.
    static bool AlignmentOffset(PangoAlignment alignment, int layoutWidth, int lineWidth, int& offset)
    {
        switch (alignment) {
        case PANGO_ALIGN_LEFT: offset = 0; return true;
        case PANGO_ALIGN_RIGHT: offset = layoutWidth - lineWidth; return true;
        case PANGO_ALIGN_CENTER:
            offset = (layoutWidth - lineWidth) / 2;
            return ((layoutWidth | lineWidth) & (PANGO_SCALE - 1)) != 0;
        default: return false;
        }
    }

private:
    // Shows the lines of a long block that reaches out of the clip, with its top-left corner at
    // (x, top), where they come near the clip; of a line wider than the clip, the runs that come
    // near it (a long word's runs are short). False, showing nothing, for a block inside the
    // clip. Glyphs reach past their line and run by less than the line's height.
    bool ShowLinesInSight(cairo_t* context, size_t block, double x, double top, double clipLeft, double clipTop, double clipRight,
                          double clipBottom) const
    {
        PangoLayout* layout = m_blocks[block].layout;
        const std::vector<ShownLine>& lines = ShownLines(block);
        int height = 0;
        pango_layout_get_size(layout, nullptr, &height);
        double minX = 0;
        double maxX = 0;
        for (const ShownLine& line : lines) {
            minX = std::min(minX, ToPoints(line.logical.x));
            maxX = std::max(maxX, ToPoints(line.logical.x + line.logical.width));
        }
        const double reach = ToPoints(height) / static_cast<double>(std::max<size_t>(lines.size(), 1));
        const bool inside = x + minX - reach >= clipLeft && x + maxX + reach <= clipRight && top - reach >= clipTop
                            && top + ToPoints(height) + reach <= clipBottom;
        if (inside)
            return false;
        for (const ShownLine& shown : lines) {
            const PangoRectangle& logical = shown.logical;
            const double lineTop = top + ToPoints(logical.y);
            const double lineHeight = ToPoints(logical.height);
            if (lineTop + 2 * lineHeight < clipTop || lineTop - lineHeight > clipBottom)
                continue;
            PangoLayoutLine* line = shown.line;
            const double baseline = top + ToPoints(shown.baseline);
            const double left = x + ToPoints(logical.x);
            if (left - lineHeight >= clipLeft && left + ToPoints(logical.width) + lineHeight <= clipRight) {
                cairo_move_to(context, left, baseline);
                pango_cairo_show_layout_line(context, line);
                continue;
            }
            // The runs from the first to the last near the clip, shown as the line would show
            // them; the line's extents are found whole first, which it keeps.
            PangoRectangle whole;
            pango_layout_line_get_extents(line, nullptr, &whole);
            GSList* first = nullptr;
            GSList* last = nullptr;
            double firstX = 0;
            double runX = left;
            for (GSList* run = line->runs; run != nullptr; run = run->next) {
                const double runWidth = ToPoints(pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(run->data)->glyphs));
                if (runX + runWidth + lineHeight >= clipLeft && runX - lineHeight <= clipRight) {
                    if (first == nullptr) {
                        first = run;
                        firstX = runX;
                    }
                    last = run;
                }
                runX += runWidth;
            }
            if (first == nullptr)
                continue;
            GSList* const runs = line->runs;
            GSList* const after = last->next;
            last->next = nullptr;
            line->runs = first;
            cairo_move_to(context, firstX, baseline);
            pango_cairo_show_layout_line(context, line);
            line->runs = runs;
            last->next = after;
        }
        return true;
    }

    // A line of a block as shown: its logical rectangle and baseline in the block.
    struct ShownLine {
        PangoLayoutLine* line = nullptr;
        PangoRectangle logical{};
        int baseline = 0;
    };

    // The lines of the block as shown, found once per container width.
    const std::vector<ShownLine>& ShownLines(size_t block) const
    {
        if (m_shown.size() != m_blocks.size())
            m_shown.assign(m_blocks.size(), {});
        std::vector<ShownLine>& lines = m_shown[block];
        if (!lines.empty())
            return lines;
        PangoLayoutIter* iter = pango_layout_get_iter(m_blocks[block].layout);
        do {
            ShownLine shown;
            shown.line = pango_layout_iter_get_line(iter);
            pango_layout_iter_get_line_extents(iter, nullptr, &shown.logical);
            shown.baseline = pango_layout_iter_get_baseline(iter);
            lines.push_back(shown);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        return lines;
    }

    // The offset of a line of the width in a layout of the width, by the layout's alignment, as
    // Pango places a line that is not justified; false where the alignment is not known.
    bool AlignmentOffset(int layoutWidth, int lineWidth, int& offset) const
    {
        return AlignmentOffset(pango_layout_get_alignment(m_blocks.front().layout), layoutWidth, lineWidth, offset);
    }

    // The x of each character's start along its line, and of each line's end, for lines whose
    // runs all go left to right; found in one pass over the runs on first use.
    struct LineX {
        int start = 0;
        int end = 0;
        bool leftToRight = true;
        int endX = 0;
    };

    void FindLineX() const
    {
        m_charX.assign(m_utf8.size() + 1, 0);
        std::vector<int> widths;
        for (const Block& block : m_blocks) {
            const char* text = pango_layout_get_text(block.layout);
            for (GSList* lines = pango_layout_get_lines_readonly(block.layout); lines != nullptr; lines = lines->next) {
                auto* line = static_cast<PangoLayoutLine*>(lines->data);
                LineX found{block.start + line->start_index, block.start + line->start_index + line->length, true, 0};
                for (GSList* run = line->runs; run != nullptr; run = run->next)
                    found.leftToRight = found.leftToRight && static_cast<PangoGlyphItem*>(run->data)->item->analysis.level % 2 == 0;
                for (GSList* run = line->runs; run != nullptr && found.leftToRight; run = run->next) {
                    auto* item = static_cast<PangoGlyphItem*>(run->data);
                    widths.assign(static_cast<size_t>(std::max(item->item->num_chars, 0)), 0);
                    pango_glyph_item_get_logical_widths(item, text, widths.data());
                    const char* character = text + item->item->offset;
                    for (int width : widths) {
                        m_charX[static_cast<size_t>(block.start + (character - text))] = found.endX;
                        found.endX += width;
                        character = g_utf8_next_char(character);
                    }
                }
                m_lineX.push_back(found);
            }
        }
    }

    // The width of a byte range that lies on one left-to-right line; false for others.
    bool WidthWithinALine(int startByte, int endByte, int& width) const
    {
        if (pango_layout_get_ellipsize(m_blocks.front().layout) != PANGO_ELLIPSIZE_NONE)
            return false;
        if (m_lineX.empty()) {
            Place();
            FindLineX();
        }
        auto line = std::upper_bound(m_lineX.begin(), m_lineX.end(), startByte,
                                     [](int byte, const LineX& x) { return byte < x.start; });
        if (line == m_lineX.begin())
            return false;
        --line;
        if (!line->leftToRight || endByte > line->end || startByte >= line->end)
            return false;
        width = (endByte == line->end ? line->endX : m_charX[static_cast<size_t>(endByte)]) - m_charX[static_cast<size_t>(startByte)];
        return true;
    }

    size_t UnitAt(int byte) const
    {
        auto it = std::lower_bound(m_offsets.begin(), m_offsets.end(), byte);
        return static_cast<size_t>(it - m_offsets.begin());
    }

    // A layout of the paragraphs from a byte of the text on.
    struct Block {
        PangoLayout* layout = nullptr;
        int start = 0;
    };

    // The end of the block from the byte on: the end of the text, or the first break of a
    // paragraph of the text at least a block's length on.
    size_t BlockEnd(size_t start) const
    {
        if (m_utf8.size() - start <= kBlockBytes)
            return m_utf8.size();
        for (size_t at = m_utf8.find('\n', start + kBlockBytes); at != std::string::npos; at = m_utf8.find('\n', at + 1)) {
            // A break put in has no character of its own, or stands for a space.
            const size_t unit = UnitAt(static_cast<int>(at));
            if (unit < m_text.GetLength() && m_offsets[unit] == static_cast<int>(at) && m_text.GetString()[unit] != u' ')
                return at;
        }
        return m_utf8.size();
    }

    // A layout of the bytes from start to end, with the attributes over them from first on.
    void AddBlock(size_t start, size_t end, const std::vector<PangoAttribute*>& attributes, size_t& first, const TlParagraphStyle& paragraph)
    {
        PangoLayout* layout = pango_layout_new(SharedContext());
        m_blocks.push_back(Block{layout, static_cast<int>(start)});
        pango_layout_set_text(layout, m_utf8.c_str() + start, static_cast<int>(end - start));
        // Text without a font attribute shows in the default face at 12 points.
        PangoFontDescription* base = Describe(TlFont::SystemFont(12.0f));
        pango_layout_set_font_description(layout, base);
        pango_font_description_free(base);
        PangoAttrList* list = pango_attr_list_new();
        // The runs' attributes come in order, so those ending before the block end before the rest.
        while (first < attributes.size() && attributes[first]->end_index <= start)
            ++first;
        for (size_t k = first; k < attributes.size() && attributes[k]->start_index < end; ++k) {
            if (attributes[k]->end_index <= start)
                continue;
            PangoAttribute* copy = pango_attribute_copy(attributes[k]);
            copy->start_index = static_cast<guint>(std::max<size_t>(copy->start_index, start) - start);
            copy->end_index = static_cast<guint>(std::min<size_t>(copy->end_index, end) - start);
            pango_attr_list_insert(list, copy);
        }
        if (paragraph.hyphenationFactor == 0.0f)
            pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
        CutUnbrokenStretches(std::string_view(m_utf8).substr(start, end - start), list);
        pango_layout_set_attributes(layout, list);
        pango_attr_list_unref(list);
        switch (paragraph.alignment) {
        case TlTextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
        case TlTextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
        case TlTextAlignment::Justified: pango_layout_set_justify(layout, TRUE); break;
        default: break;
        }
        if (paragraph.lineBreakMode == 4) {
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_height(layout, -1);
        } else {
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
    }

    // The top of each block and the bottom of the last, found once per container size. Without
    // a width Pango places each layout's lines on its widest line: blocks that place any line
    // other than on the left then take the widest of all as their width.
    void Place() const
    {
        if (!m_tops.empty())
            return;
        if (m_unbounded && m_blocks.size() > 1 && !AllPlacedLeft()) {
            int widest = 0;
            for (const Block& block : m_blocks) {
                int width = 0;
                pango_layout_get_size(block.layout, &width, nullptr);
                widest = std::max(widest, width);
            }
            for (const Block& block : m_blocks)
                pango_layout_set_width(block.layout, widest > 0 ? widest : -1);
        }
        m_tops.reserve(m_blocks.size() + 1);
        int64_t top = 0;
        for (const Block& block : m_blocks) {
            m_tops.push_back(top);
            int height = 0;
            pango_layout_get_size(block.layout, nullptr, &height);
            top += height;
        }
        m_tops.push_back(top);
    }

    bool AllPlacedLeft() const
    {
        if (pango_layout_get_alignment(m_blocks.front().layout) != PANGO_ALIGN_LEFT)
            return false;
        for (const Block& block : m_blocks)
            for (GSList* lines = pango_layout_get_lines_readonly(block.layout); lines != nullptr; lines = lines->next)
                if (static_cast<PangoLayoutLine*>(lines->data)->resolved_dir == PANGO_DIRECTION_RTL)
                    return false;
        return true;
    }

    TlAttributedString m_text;
    std::string m_utf8;
    std::vector<int> m_offsets;
    std::vector<Block> m_blocks;
    bool m_unbounded = false;
    int m_units = -1;
    double m_width = 0;
    double m_height = 0;
    mutable std::vector<int64_t> m_tops;
    mutable std::vector<TlLineFragment> m_lines;
    mutable std::vector<LineX> m_lineX;
    mutable std::vector<int> m_charX;
    mutable std::vector<std::vector<ShownLine>> m_shown;
    bool m_sized = false;
};

// A face whose shaping never reaches across a space: a line of its words is as wide as the words
// shaped alone and the spaces between them. Faces are process-wide and never dropped (there are
// few); the words' measures are kept by each store.
struct WordFace {
    size_t index = 0;
    std::string family;
    int weight = 0;
    bool italic = false;
    int stretch = 0;  // the font's width class
    double size = 0;
    bool usable = false;
    std::string name;  // the description of the face Pango picks
    int space = 0;     // the advance of a space
    int top = 0;       // the line's logical top and height
    int height = 0;
};

constexpr size_t kMostWordFaces = 64;
// A longer word is not measured alone (three layouts of it): its text is laid out instead.
constexpr size_t kLongestMeasuredWord = 1024;
constexpr size_t kMostWords = 65536;
constexpr double kNoWrap = 1e12;

std::vector<std::unique_ptr<WordFace>>& WordFaces()
{
    static std::vector<std::unique_ptr<WordFace>> faces;
    return faces;
}

// The types of the lookups of a GSUB or GPOS table, an extension's by what it extends; 0 for a
// lookup that cannot be read.
std::vector<unsigned> LookupTypes(hb_face_t* face, hb_tag_t tag)
{
    std::vector<unsigned> types;
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const auto* data = reinterpret_cast<const uint8_t*>(hb_blob_get_data(blob, &length));
    const auto read16 = [&](size_t at) -> unsigned { return at + 2 <= length ? (data[at] << 8) | data[at + 1] : 0; };
    const unsigned extension = tag == HB_OT_TAG_GPOS ? 9 : 7;
    const size_t list = read16(8);
    const unsigned count = list != 0 ? read16(list) : 0;
    for (unsigned i = 0; i < count; ++i) {
        const size_t lookup = list + read16(list + 2 + 2 * i);
        unsigned type = read16(lookup);
        if (type == extension) {
            // Every subtable of an extension extends lookups of one type.
            const unsigned subtables = read16(lookup + 4);
            type = 0;
            for (unsigned k = 0; k < subtables; ++k) {
                const size_t subtable = lookup + read16(lookup + 6 + 2 * k);
                const unsigned extended = read16(subtable) == 1 ? read16(subtable + 2) : 0;
                type = k == 0 || extended == type ? extended : 0;
            }
        }
        types.push_back(type);
    }
    hb_blob_destroy(blob);
    return types;
}

// Whether a lookup of the table reaches the glyph in any of its places, other than lookups of
// the allowed types.
bool LookupsReach(hb_face_t* face, hb_tag_t table, hb_codepoint_t glyph, std::initializer_list<unsigned> allowed)
{
    const std::vector<unsigned> types = LookupTypes(face, table);
    hb_set_t* glyphs = hb_set_create();
    bool found = false;
    const unsigned count = hb_ot_layout_table_get_lookup_count(face, table);
    for (unsigned i = 0; i < count && !found; ++i) {
        if (i < types.size() && std::find(allowed.begin(), allowed.end(), types[i]) != allowed.end())
            continue;
        hb_set_clear(glyphs);
        hb_ot_layout_lookup_collect_glyphs(face, table, i, glyphs, glyphs, glyphs, glyphs);
        found = hb_set_has(glyphs, glyph);
    }
    hb_set_destroy(glyphs);
    return found;
}

bool HasTable(hb_face_t* face, hb_tag_t tag)
{
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    const bool has = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return has;
}

// Whether the font's shaping may join or move glyphs across a space in ways that the measures
// of words and of a word after a space do not show: a substitution or a contextual lookup that
// reaches the space glyph, a kerning table applied without positioning lookups, or shaping
// tables of another kind. Single and pair adjustments of the space are shown by those measures.
bool ShapesAcrossSpaces(PangoFont* font)
{
    hb_font_t* shaper = pango_font_get_hb_font(font);
    if (shaper == nullptr)
        return true;
    hb_face_t* face = hb_font_get_face(shaper);
    hb_codepoint_t space = 0;
    if (!hb_font_get_nominal_glyph(shaper, u' ', &space))
        return true;
    if (HasTable(face, HB_TAG('m', 'o', 'r', 'x')) || HasTable(face, HB_TAG('m', 'o', 'r', 't'))
        || HasTable(face, HB_TAG('k', 'e', 'r', 'x')) || (!hb_ot_layout_has_positioning(face) && HasTable(face, HB_TAG('k', 'e', 'r', 'n'))))
        return true;
    return LookupsReach(face, HB_OT_TAG_GSUB, space, {}) || LookupsReach(face, HB_OT_TAG_GPOS, space, {1, 2});
}

// The logical extents of a text laid out alone on one line, when one run of the face holds it.
bool MeasureAlone(std::u16string_view text, const TlTextAttributes& attributes, const WordFace& face, PangoRectangle& logical)
{
    const Layout layout(TlAttributedString(std::u16string(text), attributes), kNoWrap, kNoWrap);
    return layout.GetSingleRunExtents(face.name, logical);
}

// The face of the font, found or made; null when the faces are full.
WordFace* FindWordFace(const TlFont& font, const TlTextAttributes& attributes)
{
    // What the font's description is made of.
    const int weight = font.GetFaceWeight();
    const bool italic = font.IsFaceItalic();
    const int stretch = font.GetFaceWidth();
    const double size = DescribedSize(font);
    std::vector<std::unique_ptr<WordFace>>& faces = WordFaces();
    for (const std::unique_ptr<WordFace>& face : faces) {
        if (face->size == size && face->weight == weight && face->italic == italic && face->stretch == stretch
            && face->family == font.GetFaceFamily())
            return face.get();
    }
    if (faces.size() >= kMostWordFaces)
        return nullptr;
    PangoFontDescription* description = Describe(font);
    auto face = std::make_unique<WordFace>();
    face->index = faces.size();
    face->family = font.GetFaceFamily();
    face->weight = weight;
    face->italic = italic;
    face->stretch = stretch;
    face->size = size;
    if (PangoFont* loaded = pango_context_load_font(SharedContext(), description)) {
        PangoFontDescription* picked = pango_font_describe(loaded);
        char* name = pango_font_description_to_string(picked);
        face->name = name;
        g_free(name);
        pango_font_description_free(picked);
        face->usable = !ShapesAcrossSpaces(loaded);
        g_object_unref(loaded);
    }
    pango_font_description_free(description);
    PangoRectangle logical;
    if (face->usable && MeasureAlone(u" ", attributes, *face, logical) && logical.width > 0) {
        face->space = logical.width;
        face->top = logical.y;
        face->height = logical.height;
    } else {
        face->usable = false;
    }
    faces.push_back(std::move(face));
    return faces.back().get();
}

// A character that Pango places alike alone and among others of the same face: Latin letters,
// and the Latin-1 and ASCII signs that take the script of the letters round them. Spaces apart.
bool IsPlainCharacter(char16_t c)
{
    return (c > u' ' && c < 0x7F) || (c >= 0xA1 && c <= 0x24F && c != 0xA9 && c != 0xAA && c != 0xAD && c != 0xAE && c != 0xBA);
}

bool IsLatinLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

struct WordHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>()(word); }
};

// The words of a text as its words' measures give them: each word's first unit and width, and
// whether the text breaks only at its spaces.
struct MeasuredWords {
    const WordFace* face = nullptr;
    std::vector<size_t> starts;
    std::vector<int> widths;
    bool breaksAtSpacesOnly = true;
};

class WordStore : public TlWordMeasures {
public:
    // The width of the word in the face, measured on first request; -1 where a line with it is
    // not measured by its words.
    int Width(const WordFace& face, std::u16string_view word, const TlTextAttributes& attributes)
    {
        if (m_faces.size() <= face.index)
            m_faces.resize(face.index + 1);
        Words& words = m_faces[face.index];
        const auto found = words.find(word);
        if (found != words.end())
            return found->second;
        if (m_count >= kMostWords) {
            for (Words& each : m_faces)
                each.clear();
            m_count = 0;
        }
        // The word alone, after a space, and twice with a space between: neither its first nor
        // its last glyph pairs with a space.
        PangoRectangle alone;
        PangoRectangle led;
        PangoRectangle twice;
        std::u16string lead(u" ");
        lead += word;
        std::u16string pair(word);
        pair += lead;
        const auto inLine = [&face](const PangoRectangle& logical) { return logical.y == face.top && logical.height == face.height; };
        int width = -1;
        if (word.size() <= kLongestMeasuredWord && MeasureAlone(word, attributes, face, alone) && inLine(alone) && MeasureAlone(lead, attributes, face, led) && inLine(led)
            && led.width == face.space + alone.width && MeasureAlone(pair, attributes, face, twice) && inLine(twice)
            && twice.width == alone.width + led.width)
            width = alone.width;
        ++m_count;
        words.emplace(std::u16string(word), width);
        return width;
    }

    // The text measured last, when it is this one (its words, or null face where it is not
    // measured by them): a text is measured at a few widths in a row.
    bool Recall(const std::u16string& text, const TlTextAttributes& attributes, MeasuredWords& measured) const
    {
        if (!m_hasLast || text != m_lastText || attributes != m_lastAttributes)
            return false;
        measured = m_last;
        return true;
    }
    void Remember(const std::u16string& text, const TlTextAttributes& attributes, const MeasuredWords& measured)
    {
        m_lastText = text;
        m_lastAttributes = attributes;
        m_last = measured;
        m_hasLast = true;
    }

private:
    using Words = std::unordered_map<std::u16string, int, WordHash, std::equal_to<>>;
    std::vector<Words> m_faces;
    size_t m_count = 0;
    bool m_hasLast = false;
    std::u16string m_lastText;
    TlTextAttributes m_lastAttributes;
    MeasuredWords m_last;
};

// A character of a word that Pango never breaks a line before or after when it lies between
// others of the word: letters, digits, and signs that close or join a word other than first.
bool JoinsItsWord(char16_t c, bool first)
{
    if (IsLatinLetter(c) || (c >= u'0' && c <= u'9'))
        return true;
    return !first && (c == u'.' || c == u',' || c == u':' || c == u';' || c == u'\'');
}

// The alignment of a paragraph as Pango places a line that is not justified; false for others.
bool AlignmentOf(const TlParagraphStyle& paragraph, PangoAlignment& alignment)
{
    switch (paragraph.alignment) {
    case TlTextAlignment::Natural:
    case TlTextAlignment::Left: alignment = PANGO_ALIGN_LEFT; return true;
    case TlTextAlignment::Right: alignment = PANGO_ALIGN_RIGHT; return true;
    case TlTextAlignment::Center: alignment = PANGO_ALIGN_CENTER; return true;
    default: return false;
    }
}

TlParagraphStyle ParagraphOf(const TlAttributedString& text)
{
    TlTextRange run;
    const TlTextAttributes& attributes = text.AttributesAtIndex(0, &run);
    return text.GetLength() != 0 && attributes.paragraphStyle ? *attributes.paragraphStyle : TlParagraphStyle();
}

// The text's words measured from the store; false where the text is not measured by its words.
bool MeasureWordsOf(const TlAttributedString& text, WordStore& store, MeasuredWords& measured)
{
    const std::u16string& string = text.GetString();
    // Words of plain characters between single spaces; either every word or none has a letter,
    // so that each takes the script it takes in the line.
    size_t words = 0;
    size_t lettered = 0;
    bool letter = false;
    measured.breaksAtSpacesOnly = true;
    for (size_t i = 0, start = 0; i <= string.size(); ++i) {
        if (i == string.size() || string[i] == u' ') {
            if (i == start)
                return false;
            ++words;
            lettered += letter ? 1 : 0;
            letter = false;
            start = i + 1;
        } else if (!IsPlainCharacter(string[i])) {
            return false;
        } else {
            letter = letter || IsLatinLetter(string[i]);
            measured.breaksAtSpacesOnly = measured.breaksAtSpacesOnly && JoinsItsWord(string[i], i == start);
        }
    }
    if (lettered != 0 && lettered != words)
        return false;
    TlTextRange run;
    const TlTextAttributes& attributes = text.AttributesAtIndex(0, &run);
    static const TlFont systemFont = TlFont::SystemFont(12.0f);
    const WordFace* face = FindWordFace(attributes.font ? *attributes.font : systemFont, attributes);
    if (face == nullptr || !face->usable)
        return false;
    measured.face = face;
    measured.starts.clear();
    measured.widths.clear();
    for (size_t start = 0; start < string.size();) {
        const size_t end = std::min(string.find(u' ', start), string.size());
        const int word = store.Width(*face, std::u16string_view(string).substr(start, end - start), attributes);
        if (word < 0)
            return false;
        measured.starts.push_back(start);
        measured.widths.push_back(word);
        start = end + 1;
    }
    return true;
}

// The text's words measured from the store, or recalled when the text was measured last; false
// where the text is not measured by its words.
bool MeasureWords(const TlAttributedString& text, TlWordMeasures& measures, MeasuredWords& measured)
{
    auto* store = dynamic_cast<WordStore*>(&measures);
    if (store == nullptr || text.GetLength() == 0 || text.GetRunCount() != 1)
        return false;
    TlTextRange run;
    const TlTextAttributes& attributes = text.AttributesAtIndex(0, &run);
    if (!store->Recall(text.GetString(), attributes, measured)) {
        if (!MeasureWordsOf(text, *store, measured))
            measured.face = nullptr;
        store->Remember(text.GetString(), attributes, measured);
    }
    return measured.face != nullptr;
}

// The lines of the words in a container of the width as Pango breaks them: each line takes the
// words that fit with room to spare. False where a word or a line fills the container exactly or
// does not fit, where a line breaks elsewhere than at its spaces, or where the alignment's
// offset is not known.
bool BreakLines(const MeasuredWords& words, size_t length, PangoAlignment alignment, double width, std::vector<TlLineFragment>& lines)
{
    lines.clear();
    const WordFace& face = *words.face;
    const double units = width * PANGO_SCALE;
    const bool bounded = units < 1e9;
    if (!bounded && !(units >= 1e9))
        return false;
    const int64_t container = bounded ? static_cast<int64_t>(std::floor(std::max(units, -1.0))) : int64_t{1000000000};
    const auto close = [&](size_t first, int64_t line) {
        int offset = 0;
        if (line >= container || (bounded && !Layout::AlignmentOffset(alignment, static_cast<int>(container), static_cast<int>(line), offset)))
            return false;
        TlLineFragment fragment;
        fragment.characters.location = words.starts[first];
        const int top = face.top + static_cast<int>(lines.size()) * face.height;
        fragment.usedRect = TlTextRect{ToPoints(offset), ToPoints(top), ToPoints(static_cast<int>(line)), ToPoints(face.height)};
        if (!lines.empty())
            lines.back().characters.length = fragment.characters.location - lines.back().characters.location;
        lines.push_back(fragment);
        return true;
    };
    size_t first = 0;
    int64_t line = words.widths.front();
    for (size_t i = 1; i < words.widths.size(); ++i) {
        const int64_t longer = line + face.space + words.widths[i];
        if (!bounded || longer < container) {
            line = longer;
            continue;
        }
        if (longer == container || !words.breaksAtSpacesOnly || !close(first, line))
            return false;
        first = i;
        line = words.widths[i];
    }
    if (!close(first, line))
        return false;
    lines.back().characters.length = length - lines.back().characters.location;
    return true;
}

// A text measured by its words: its lines are found from them at each container width where
// that is exact, and it is laid out in full, once, where it is not or to be drawn.
class WordLayout : public TlTextLayout {
public:
    WordLayout(const TlAttributedString& text, double width, double height, MeasuredWords words, PangoAlignment alignment)
        : m_text(text), m_words(std::move(words)), m_alignment(alignment), m_width(width), m_height(height)
    {
    }

    void SetContainerSize(double width, double height) override
    {
        m_width = width;
        m_height = height;
        if (m_full)
            m_full->SetContainerSize(width, height);
    }
    double GetContainerWidth() const override { return m_width; }
    double GetContainerHeight() const override { return m_height; }

    TlTextRect GetUsedRect() const override { return Layout::UsedRectOf(GetLineFragments()); }

    bool GetUsedRectAtContainerWidth(double width, TlTextRect& used) const override
    {
        std::vector<TlLineFragment> lines;
        if (!BreakLines(m_words, m_text.GetLength(), m_alignment, width, lines))
            return false;
        used = Layout::UsedRectOf(lines);
        return true;
    }

    std::vector<TlLineFragment> GetLineFragments() const override
    {
        std::vector<TlLineFragment> lines;
        if (BreakLines(m_words, m_text.GetLength(), m_alignment, m_width, lines))
            return lines;
        return Full().GetLineFragments();
    }

    double GetBoundingWidth(TlTextRange characters) const override { return Full().GetBoundingWidth(characters); }
    void Draw(cairo_t* context, double x, double y) const override { Full().Draw(context, x, y); }

private:
    const Layout& Full() const
    {
        if (!m_full)
            m_full = std::make_unique<Layout>(m_text, m_width, m_height);
        return *m_full;
    }

    TlAttributedString m_text;
    MeasuredWords m_words;
    PangoAlignment m_alignment;
    double m_width;
    double m_height;
    mutable std::unique_ptr<Layout> m_full;
};

class Engine : public TlTextEngine {
public:
    std::unique_ptr<TlTextLayout> CreateLayout(const TlAttributedString& text, double width, double height) override
    {
        return std::make_unique<Layout>(text, width, height);
    }

    std::unique_ptr<TlWordMeasures> CreateWordMeasures() const override { return std::make_unique<WordStore>(); }

    std::unique_ptr<TlTextLayout> CreateMeasuredLayout(const TlAttributedString& text, double width, double height,
                                                       TlWordMeasures& measures) override
    {
        const TlParagraphStyle paragraph = ParagraphOf(text);
        PangoAlignment alignment = PANGO_ALIGN_LEFT;
        MeasuredWords words;
        if (paragraph.lineBreakMode == 4 || !AlignmentOf(paragraph, alignment) || !MeasureWords(text, measures, words))
            return CreateLayout(text, width, height);
        return std::make_unique<WordLayout>(text, width, height, std::move(words), alignment);
    }

    bool MeasureLine(const TlAttributedString& text, double width, TlWordMeasures& measures, TlTextRect& used) const override
    {
        const TlParagraphStyle paragraph = ParagraphOf(text);
        PangoAlignment alignment = PANGO_ALIGN_LEFT;
        thread_local MeasuredWords words;
        thread_local std::vector<TlLineFragment> lines;
        if (paragraph.lineBreakMode == 4 || !AlignmentOf(paragraph, alignment) || !MeasureWords(text, measures, words)
            || !BreakLines(words, text.GetLength(), alignment, width, lines) || lines.size() != 1)
            return false;
        used = Layout::UsedRectOf(lines);
        return true;
    }

    bool MeasureWidestWord(const TlAttributedString& text, TlWordMeasures& measures, double& widest) const override
    {
        thread_local MeasuredWords words;
        if (!MeasureWords(text, measures, words))
            return false;
        widest = ToPoints(*std::max_element(words.widths.begin(), words.widths.end()));
        return true;
    }
};

TlTextEngine* g_pDefaultEngine = nullptr;

}  // namespace TlPangoText

TlTextEngine& TlTextEngine::Pango()
{
    static TlPangoText::Engine engine;
    return engine;
}

TlTextEngine& TlTextEngine::GetDefault()
{
    return TlPangoText::g_pDefaultEngine != nullptr ? *TlPangoText::g_pDefaultEngine : Pango();
}

void TlTextEngine::SetDefault(TlTextEngine* engine) { TlPangoText::g_pDefaultEngine = engine; }

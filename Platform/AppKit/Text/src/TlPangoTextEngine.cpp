#include "AppKit/TlTextEngine.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// UTF-8 of the text with the byte offset of every UTF-16 unit (and of the end).
void ToUtf8(const std::u16string& text, std::string& utf8, std::vector<int>& offsets)
{
    utf8.clear();
    offsets.assign(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        offsets[i] = static_cast<int>(utf8.size());
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            offsets[i + 1] = static_cast<int>(utf8.size());
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        if (c == 0x2029 || c == u'\r')
            c = u'\n';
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
    // Pango keeps the size in 32-bit units: a size that is not a number, or beyond them, is not asked for.
    const double size = font.GetPointSize();
    pango_font_description_set_absolute_size(description, (std::isfinite(size) ? std::min(size, 1e5) : 12.0) * PANGO_SCALE);
    return description;
}

double ToPoints(int units) { return static_cast<double>(units) / PANGO_SCALE; }

class Layout : public TlTextLayout {
public:
    Layout(const TlAttributedString& text, double width, double height) : m_text(text)
    {
        ToUtf8(text.GetString(), m_utf8, m_offsets);
        m_layout = pango_layout_new(SharedContext());
        pango_layout_set_text(m_layout, m_utf8.c_str(), static_cast<int>(m_utf8.size()));
        PangoAttrList* list = pango_attr_list_new();
        // Text without a font attribute shows in the default face at 12 points.
        PangoFontDescription* base = Describe(TlFont::SystemFont(12.0f));
        pango_layout_set_font_description(m_layout, base);
        pango_font_description_free(base);
        TlParagraphStyle paragraph;
        size_t index = 0;
        while (index < text.GetLength()) {
            TlTextRange range;
            const TlTextAttributes& attributes = text.AttributesAtIndex(index, &range);
            if (index == 0 && attributes.paragraphStyle)
                paragraph = *attributes.paragraphStyle;
            auto add = [&](PangoAttribute* attribute) {
                attribute->start_index = static_cast<guint>(m_offsets[range.location]);
                attribute->end_index = static_cast<guint>(m_offsets[range.End()]);
                pango_attr_list_insert(list, attribute);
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
            if (attributes.strikethroughStyle && *attributes.strikethroughStyle != 0)
                add(pango_attr_strikethrough_new(TRUE));
            index = range.End();
        }
        if (paragraph.hyphenationFactor == 0.0f) {
            PangoAttribute* noHyphens = pango_attr_insert_hyphens_new(FALSE);
            pango_attr_list_insert(list, noHyphens);
        }
        pango_layout_set_attributes(m_layout, list);
        pango_attr_list_unref(list);
        switch (paragraph.alignment) {
        case TlTextAlignment::Right: pango_layout_set_alignment(m_layout, PANGO_ALIGN_RIGHT); break;
        case TlTextAlignment::Center: pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER); break;
        case TlTextAlignment::Justified: pango_layout_set_justify(m_layout, TRUE); break;
        default: break;
        }
        if (paragraph.lineBreakMode == 4) {
            pango_layout_set_ellipsize(m_layout, PANGO_ELLIPSIZE_END);
            pango_layout_set_height(m_layout, -1);
        } else {
            pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
        }
        SetContainerSize(width, height);
    }
    ~Layout() override { g_object_unref(m_layout); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    void SetContainerSize(double width, double height) override
    {
        m_width = width;
        m_height = height;
        // Pango counts widths in 32-bit units; a container this wide, or of no width that is a
        // number, does not wrap.
        double units = width * PANGO_SCALE;
        pango_layout_set_width(m_layout, !(units < 1e9) ? -1 : static_cast<int>(std::floor(std::max(units, -1.0))));
    }
    double GetContainerWidth() const override { return m_width; }
    double GetContainerHeight() const override { return m_height; }

    TlTextRect GetUsedRect() const override { return UsedRectOf(GetLineFragments()); }

    bool GetUsedRectAtContainerWidth(double width, TlTextRect& used) const override
    {
        // Only one line that is not cut short and fits both containers: it stays as it is, and
        // only its alignment offset moves.
        const int current = pango_layout_get_width(m_layout);
        const double units = width * PANGO_SCALE;
        if (m_utf8.empty() || current <= 0 || !(units < 1e9) || pango_layout_get_ellipsize(m_layout) != PANGO_ELLIPSIZE_NONE
            || pango_layout_get_indent(m_layout) != 0 || pango_layout_get_line_count(m_layout) != 1)
            return false;
        const int target = static_cast<int>(std::floor(units));
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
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

    std::vector<TlLineFragment> GetLineFragments() const override
    {
        std::vector<TlLineFragment> fragments;
        if (m_utf8.empty())
            return fragments;
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            TlLineFragment fragment;
            fragment.characters.location = UnitAt(line->start_index);
            fragment.characters.length = UnitAt(line->start_index + line->length) - fragment.characters.location;
            fragment.usedRect = TlTextRect{ToPoints(logical.x), ToPoints(logical.y), ToPoints(logical.width), ToPoints(logical.height)};
            fragments.push_back(fragment);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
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
        bool any = false;
        int minX = 0, maxX = 0;
        PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            if (line->start_index >= endByte)
                break;
            const int from = std::max(startByte, line->start_index);
            const int to = std::min(endByte, line->start_index + line->length);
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
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        return any ? ToPoints(maxX) - ToPoints(minX) : 0.0;
    }

    void Draw(cairo_t* context, double x, double y) const override
    {
        if (m_utf8.empty())
            return;
        cairo_save(context);
        cairo_set_source_rgb(context, 0, 0, 0);
        cairo_move_to(context, x, y);
        pango_cairo_show_layout(context, m_layout);
        cairo_restore(context);
    }

private:
    // The offset of a line of the width in a layout of the width, by the layout's alignment, as
    // Pango places a line that is not justified; false where the alignment is not known.
    bool AlignmentOffset(int layoutWidth, int lineWidth, int& offset) const
    {
        switch (pango_layout_get_alignment(m_layout)) {
        case PANGO_ALIGN_LEFT: offset = 0; return true;
        case PANGO_ALIGN_RIGHT: offset = layoutWidth - lineWidth; return true;
        case PANGO_ALIGN_CENTER:
            offset = (layoutWidth - lineWidth) / 2;
            return ((layoutWidth | lineWidth) & (PANGO_SCALE - 1)) != 0;
        default: return false;
        }
    }

    size_t UnitAt(int byte) const
    {
        auto it = std::lower_bound(m_offsets.begin(), m_offsets.end(), byte);
        return static_cast<size_t>(it - m_offsets.begin());
    }

    TlAttributedString m_text;
    std::string m_utf8;
    std::vector<int> m_offsets;
    PangoLayout* m_layout = nullptr;
    double m_width = 0;
    double m_height = 0;
};

class Engine : public TlTextEngine {
public:
    std::unique_ptr<TlTextLayout> CreateLayout(const TlAttributedString& text, double width, double height) override
    {
        return std::make_unique<Layout>(text, width, height);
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

/*
 * Lays out text by plain arithmetic instead of shaping: a character is as wide as its font size
 * times a factor, whatever the character is. Setting the container size rebuilds the list of
 * lines, and the constructor does so too, so the used rectangle, the fragments and the drawing
 * only read finished lines. The lines cover the text without gaps, each starting where the one
 * before ended.
 */
#include "AppKit/TlTextEngine.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace TlFixedText {

bool IsLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }
bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0; }

struct Line {
    size_t start = 0;
    size_t end = 0;         // after the line end or the trailing spaces
    size_t visibleEnd = 0;  // after the last character that takes room
    // The width leaves out trailing spaces and the line end, but on a cut line it includes the
    // ellipsis.
    double x = 0, y = 0, width = 0, height = 0;
    bool truncated = false;
};

class Layout : public TlTextLayout {
public:
    Layout(const TlAttributedString& text, double width, double height, double advanceFactor, double lineHeightFactor)
        : m_text(text), m_advanceFactor(advanceFactor), m_lineHeightFactor(lineHeightFactor)
    {
        SetContainerSize(width, height);
    }

    void SetContainerSize(double width, double height) override
    {
        m_width = width;
        m_height = height;
        Relayout();
    }
    double GetContainerWidth() const override { return m_width; }
    double GetContainerHeight() const override { return m_height; }

    TlTextRect GetUsedRect() const override
    {
        if (m_lines.empty())
            return {};
        double minX = 0, maxX = 0;
        bool any = false;
        for (const Line& line : m_lines) {
            if (line.width <= 0)
                continue;
            // The first line with a width seeds both edges, so right-aligned text at x 50 gives a
            // left edge of 50 and not 0. Lines without width still count in the height, through
            // the last line.
            minX = any ? std::min(minX, line.x) : line.x;
            maxX = any ? std::max(maxX, line.x + line.width) : line.x + line.width;
            any = true;
        }
        const Line& last = m_lines.back();
        return TlTextRect{minX, 0, maxX - minX, last.y + last.height};
    }

    std::vector<TlLineFragment> GetLineFragments() const override
    {
        std::vector<TlLineFragment> fragments;
        for (const Line& line : m_lines)
            fragments.push_back(TlLineFragment{TlTextRange{line.start, line.end - line.start}, TlTextRect{line.x, line.y, line.width, line.height}});
        return fragments;
    }

    // Adds up advances without regard to lines, so a range over a line break gives the sum of both
    // parts.
    double GetBoundingWidth(TlTextRange characters) const override
    {
        double width = 0;
        for (size_t i = characters.location; i < characters.End() && i < m_text.GetLength(); ++i)
            width += Advance(i);
        return width;
    }

    void Draw(cairo_t* context, double x, double y) const override
    {
        // Each character that takes room is a box of its advance and font size in its colour.
        for (const Line& line : m_lines) {
            double pen = x + line.x;
            for (size_t i = line.start; i < line.visibleEnd; ++i) {
                double advance = Advance(i);
                if (!IsSpace(m_text.GetString()[i])) {
                    const TlTextAttributes& attributes = m_text.AttributesAtIndex(i, nullptr);
                    TlTextColor color = attributes.foregroundColor.value_or(TlTextColor{});
                    cairo_set_source_rgba(context, color.red, color.green, color.blue, color.alpha);
                    cairo_rectangle(context, pen, y + line.y, advance, FontSize(i));
                    cairo_fill(context);
                }
                pen += advance;
            }
        }
    }

private:
    double FontSize(size_t index) const
    {
        const TlTextAttributes& attributes = m_text.AttributesAtIndex(index, nullptr);
        return attributes.font ? attributes.font->GetPointSize() : 12.0;
    }
    double Advance(size_t index) const { return FontSize(index) * m_advanceFactor; }

    TlParagraphStyle StyleAt(size_t index) const
    {
        const TlTextAttributes& attributes = m_text.AttributesAtIndex(index, nullptr);
        return attributes.paragraphStyle.value_or(TlParagraphStyle{});
    }

    // Makes one line per turn: finds its end, trims what takes no room, cuts it if its mode asks
    // for that, then sets its height and place. Empty text gives no lines.
    void Relayout()
    {
        m_lines.clear();
        const std::u16string& text = m_text.GetString();
        size_t n = text.size();
        size_t i = 0;
        double y = 0;
        while (i < n) {
            Line line;
            line.start = i;
            // Mode 4, read at the line's first character, turns wrapping off: the line runs to the
            // next line end or the end of the text.
            bool truncating = StyleAt(i).lineBreakMode == 4;
            double width = 0;
            size_t breakAt = std::string::npos;
            size_t j = i;
            while (j < n) {
                char16_t c = text[j];
                if (IsLineEnd(c)) {
                    ++j;
                    break;
                }
                // Spaces are added without a fit test, so they may hang over the edge.
                if (IsSpace(c)) {
                    width += Advance(j);
                    ++j;
                    breakAt = j;
                    continue;
                }
                // With advance 6 and width 30, "ab cd ef" reaches 36 after its second space. The e
                // would make 42, so the line ends at 6, just after that space, with a visible
                // width of 30. The tiny margin keeps rounding from breaking a line that fits
                // exactly. Without j > i, a container narrower than one character would loop
                // forever.
                if (!truncating && width + Advance(j) > m_width + 1e-9 && j > i) {
                    // Without a space on the line, the break falls inside the word, before the
                    // character that did not fit.
                    if (breakAt != std::string::npos)
                        j = breakAt;
                    while (j < n && IsSpace(text[j]))
                        ++j;
                    break;
                }
                width += Advance(j);
                ++j;
            }
            line.end = j;
            size_t visible = j;
            while (visible > line.start && (IsLineEnd(text[visible - 1]) || IsSpace(text[visible - 1])))
                --visible;
            line.visibleEnd = visible;
            line.width = GetBoundingWidth(TlTextRange{line.start, visible - line.start});
            if (truncating && line.width > m_width) {
                // Cut at the tail so that the ellipsis fits.
                double ellipsis = FontSize(line.start) * m_advanceFactor;
                // With advance 6 and width 30 the room is 24: four characters stay, and the width
                // is 24 + 6 = 30. A container narrower than the ellipsis keeps no character.
                double room = m_width - ellipsis;
                double used = 0;
                size_t k = line.start;
                while (k < visible && used + Advance(k) <= room)
                    used += Advance(k++);
                line.visibleEnd = k;
                line.width = used + ellipsis;
                line.truncated = true;
            }
            // Spaces and the line end count for the height, so an empty paragraph is as tall as
            // its line end's font makes it.
            double size = 0;
            for (size_t k = line.start; k < std::max(line.end, line.start + 1) && k < n; ++k)
                size = std::max(size, FontSize(k));
            line.height = size * m_lineHeightFactor;
            line.y = y;
            TlTextAlignment alignment = StyleAt(line.start).alignment;
            // Other alignments keep x at 0.
            if (alignment == TlTextAlignment::Right)
                line.x = m_width - line.width;
            else if (alignment == TlTextAlignment::Center)
                line.x = (m_width - line.width) / 2;
            y += line.height;
            m_lines.push_back(line);
            // A cut line still ends at its paragraph's end: every paragraph keeps one line.
            i = line.end;
        }
    }

    TlAttributedString m_text;
    double m_advanceFactor;
    double m_lineHeightFactor;
    double m_width = 0;
    double m_height = 0;
    std::vector<Line> m_lines;
};

}  // namespace TlFixedText

std::unique_ptr<TlTextLayout> TlFixedAdvanceTextEngine::CreateLayout(const TlAttributedString& text, double width, double height)
{
    return std::make_unique<TlFixedText::Layout>(text, width, height, m_advanceFactor, m_lineHeightFactor);
}

/*
 * Tests two text layout engines: the fixed-advance one, whose sizes can be worked out by hand, and
 * the Pango one, which uses real glyphs. A test builds a string with Text, has an engine lay it
 * out at some width, and compares its lines, used rectangle, range widths or pixels with known
 * numbers or with a second layout. The shaping and glyph-drawing functions defined here stand in
 * front of the real ones, add to shared counters and pass the call on. Tests that limit the amount
 * of work take the difference of two readings, as the counters are not set back.
 */
#include "AppKit/TlTextEngine.h"
#include "PinnedFonts.h"

#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

static const bool s_platformTextEngineFontsPinned = TestSupport::PinTestFonts();

namespace TlTextEngineTestSupport {

// Gives the whole string one font and one paragraph style. Of the line break modes the tests use
// 0, which wraps, and 4, which keeps one line and cuts its tail with an ellipsis.
TlAttributedString Text(const std::u16string& string, const char* font = "LiberationSans", float size = 12.0f,
                        TlTextAlignment alignment = TlTextAlignment::Natural, int lineBreakMode = 0)
{
    TlTextAttributes attributes;
    attributes.font = TlFont::WithName(font, size);
    attributes.paragraphStyle = TlParagraphStyle{alignment, lineBreakMode, 0.0f};
    return TlAttributedString(string, attributes);
}

// The characters handed to the shaper since the program started.
std::atomic<size_t> g_shapedCharacters{0};
// The glyphs handed to Cairo to draw since the program started.
std::atomic<size_t> g_drawnGlyphs{0};

}  // namespace TlTextEngineTestSupport

// Pango's glyphs drawn through Cairo pass through here (the program exports the names), counted.
extern "C" void cairo_show_glyphs(cairo_t* context, const cairo_glyph_t* glyphs, int count)
{
    using Show = void (*)(cairo_t*, const cairo_glyph_t*, int);
    // RTLD_NEXT finds the next definition after this one in the search order, which is Cairo's
    // own. A plain call by name would come back here and recurse without end. Being static, the
    // pointer is looked up on the first call only.
    static const auto show = reinterpret_cast<Show>(dlsym(RTLD_NEXT, "cairo_show_glyphs"));
    // A negative count cast to size_t would become a huge number, so it adds 0 here; the real
    // function still gets the count as it came.
    TlTextEngineTestSupport::g_drawnGlyphs += static_cast<size_t>(std::max(count, 0));
    show(context, glyphs, count);
}

// Cairo's second way to draw glyphs, which carries the source text along with them. It adds to the
// same counter, so the total does not depend on which of the two a caller picks.
extern "C" void cairo_show_text_glyphs(cairo_t* context, const char* utf8, int length, const cairo_glyph_t* glyphs, int count,
                                       const cairo_text_cluster_t* clusters, int clusterCount, cairo_text_cluster_flags_t flags)
{
    using Show = void (*)(cairo_t*, const char*, int, const cairo_glyph_t*, int, const cairo_text_cluster_t*, int,
                          cairo_text_cluster_flags_t);
    static const auto show = reinterpret_cast<Show>(dlsym(RTLD_NEXT, "cairo_show_text_glyphs"));
    TlTextEngineTestSupport::g_drawnGlyphs += static_cast<size_t>(std::max(count, 0));
    show(context, utf8, length, glyphs, count, clusters, clusterCount, flags);
}

// Pango's calls to the shaper pass through here (the program exports the name), counted.
extern "C" void hb_shape(hb_font_t* font, hb_buffer_t* buffer, const hb_feature_t* features, unsigned int count)
{
    using Shape = void (*)(hb_font_t*, hb_buffer_t*, const hb_feature_t*, unsigned int);
    static const auto shape = reinterpret_cast<Shape>(dlsym(RTLD_NEXT, "hb_shape"));
    // The length has to be read before shaping. Until then the buffer holds characters; afterwards
    // it holds glyphs, whose number can differ, as when a ligature makes one glyph of two
    // characters.
    TlTextEngineTestSupport::g_shapedCharacters += hb_buffer_get_length(buffer);
    shape(font, buffer, features, count);
}

using TlTextEngineTestSupport::Text;

TEST(TlFixedAdvanceTextEngineTest, BreaksAtSpacesInsideLongWordsAndAtLineEnds)
{
    // 12-point text advances 6 points a unit and lines are 15 points high.
    TlFixedAdvanceTextEngine engine;
    struct Case {
        const char16_t* text;
        double width;
        // UTF-16 offsets at which the lines must begin; the size of the list is also the expected
        // number of lines.
        std::vector<size_t> lineStarts;
        double usedWidth;
    };
    // At 6 points a character, a width of 45 holds seven of them. "aaa bbb" takes 42, and the
    // space after it stays on that line without counting, so the next line starts at 8. A newline
    // belongs to the line it ends: in the fifth case the empty paragraph is a line of its own at
    // 6, and "ef" starts at 7. An empty text gives no line at all, not one empty line.
    const Case cases[] = {
        {u"aaa bbb ccc", 1e7, {0}, 66},
        {u"aaa bbb ccc", 45, {0, 8}, 42},       // "aaa bbb " then "ccc": trailing spaces take no room
        {u"aaa bbb ccc", 20, {0, 4, 8}, 18},
        {u"abcdefghij", 30, {0, 5}, 30},        // a word wider than the line breaks inside
        {u"ab\ncd\n\nef", 1e7, {0, 3, 6, 7}, 12},
        {u"", 100, {}, 0},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is narrowed to a char, which keeps the trace readable because these
        // texts are plain ASCII.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        auto layout = engine.CreateLayout(Text(c.text), c.width, 1e7);
        std::vector<size_t> starts;
        for (const TlLineFragment& line : layout->GetLineFragments())
            starts.push_back(line.characters.location);
        EXPECT_EQ(starts, c.lineStarts);
        TlTextRect used = layout->GetUsedRect();
        EXPECT_DOUBLE_EQ(used.width, c.usedWidth);
        EXPECT_DOUBLE_EQ(used.height, 15.0 * c.lineStarts.size());
    }
}

TEST(TlFixedAdvanceTextEngineTest, AlignsAndTruncatesTheTail)
{
    TlFixedAdvanceTextEngine engine;
    // Three characters take 18 points, so in a width of 100 they start at 100 - 18 = 82 when set
    // right and at (100 - 18) / 2 = 41 when centred.
    auto right = engine.CreateLayout(Text(u"abc", "LiberationSans", 12, TlTextAlignment::Right), 100, 1e7);
    EXPECT_DOUBLE_EQ(right->GetLineFragments()[0].usedRect.x, 82);
    auto centre = engine.CreateLayout(Text(u"abc", "LiberationSans", 12, TlTextAlignment::Center), 100, 1e7);
    EXPECT_DOUBLE_EQ(centre->GetUsedRect().x, 41);
    // A width of 40 has room for six advances of 6 points, 36 in all, and the ellipsis takes one
    // of them.
    auto truncated = engine.CreateLayout(Text(u"abcdefghij klm", "LiberationSans", 12, TlTextAlignment::Natural, 4), 40, 1e7);
    ASSERT_EQ(truncated->GetLineFragments().size(), 1u);
    EXPECT_LE(truncated->GetUsedRect().width, 40);
    EXPECT_DOUBLE_EQ(truncated->GetUsedRect().width, 36);  // five characters and the ellipsis
}

TEST(TlPangoTextEngineTest, MeasuresWrapsAndTruncatesWithRealGlyphs)
{
    TlTextEngine& engine = TlTextEngine::Pango();
    auto narrow = engine.CreateLayout(Text(u"iiiiiiii"), 1e7, 1e7);
    auto wide = engine.CreateLayout(Text(u"WWWWWWWW"), 1e7, 1e7);
    // Both texts have eight letters, so an engine that gave each letter the same advance would
    // make them equally wide.
    EXPECT_GT(wide->GetUsedRect().width, 2 * narrow->GetUsedRect().width);
    // A Mac name measures as the face that stands in for it.
    auto arial = engine.CreateLayout(Text(u"Hello world", "Arial"), 1e7, 1e7);
    auto liberation = engine.CreateLayout(Text(u"Hello world", "LiberationSans"), 1e7, 1e7);
    EXPECT_DOUBLE_EQ(arial->GetUsedRect().width, liberation->GetUsedRect().width);
    auto bold = engine.CreateLayout(Text(u"Hello world", "LiberationSans-Bold"), 1e7, 1e7);
    EXPECT_GT(bold->GetUsedRect().width, liberation->GetUsedRect().width);
    // Twice the size, twice the width.
    auto big = engine.CreateLayout(Text(u"Hello world", "LiberationSans", 24), 1e7, 1e7);
    EXPECT_NEAR(big->GetUsedRect().width, 2 * liberation->GetUsedRect().width, 0.01);

    // Ranges are given as location and length: this is "world", five characters from offset 6,
    // measured while the text is still on one line.
    double word = liberation->GetBoundingWidth({6, 5});
    EXPECT_GT(word, 0);
    EXPECT_LT(word, liberation->GetUsedRect().width / 2 + 1);

    // Two points more than "world" leave room for one word but not for two, so the lines start at
    // 0, 6 and 12, each space staying with the word before it.
    auto wrapped = engine.CreateLayout(Text(u"Hello world again"), word + 2, 1e7);
    std::vector<TlLineFragment> lines = wrapped->GetLineFragments();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].characters.location, 6u);
    EXPECT_EQ(lines[2].characters.location, 12u);
    EXPECT_EQ(lines[2].characters.End(), 17u);
    EXPECT_LE(wrapped->GetUsedRect().width, word + 2);
    EXPECT_NEAR(wrapped->GetUsedRect().height, 3 * lines[0].usedRect.height, 0.01);
    // A new container size must undo the breaks already made: with ample room the three lines
    // become one again.
    wrapped->SetContainerSize(1e7, 1e7);
    EXPECT_EQ(wrapped->GetLineFragments().size(), 1u);

    auto truncated = engine.CreateLayout(Text(u"Hello world again and again", "LiberationSans", 12, TlTextAlignment::Natural, 4), 50, 1e7);
    EXPECT_EQ(truncated->GetLineFragments().size(), 1u);
    EXPECT_LE(truncated->GetUsedRect().width, 50);

    // UTF-16 positions survive characters outside the BMP.
    auto pairs = engine.CreateLayout(Text(u"\U0001F600 ab cd"), 1e7, 1e7);
    // The emoji takes two UTF-16 units, so "ab" lies at 3 and the text ends at 8. Counted in whole
    // characters these would be 2 and 7.
    EXPECT_GT(pairs->GetBoundingWidth({3, 2}), 0);
    EXPECT_EQ(pairs->GetLineFragments()[0].characters.End(), 8u);
}

TEST(TlPangoTextEngineTest, DrawsInsideTheUsedRectangle)
{
    auto layout = TlTextEngine::Pango().CreateLayout(Text(u"Hello", "LiberationSans", 20), 1e7, 1e7);
    TlTextRect used = layout->GetUsedRect();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
    cairo_t* context = cairo_create(surface);
    layout->Draw(context, 50, 30);
    // Cairo may hold drawing back, so the surface is flushed before its bytes are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int inked = 0, outside = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            // An ARGB32 pixel is a 32-bit word in native byte order with alpha on top, so the
            // shift leaves the alpha. A new image surface starts out clear, and what has any alpha
            // was drawn.
            uint32_t pixel = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            if ((pixel >> 24) == 0)
                continue;
            ++inked;
            // The text is drawn at 50, 30, and the limits lie about a pixel outside the used
            // rectangle, as antialiased edges can spill into the neighbouring pixel.
            if (x < 49 || x > 51 + used.width || y < 29 || y > 31 + used.height)
                ++outside;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_EQ(outside, 0);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

TEST(TlPangoTextEngineTest, ALongWordIsMeasuredInOnePass)
{
    // 65,536 characters without a break: the width of a range is found without asking for each
    // character's place along the run again.
    const std::u16string word(65536, u'x');
    auto layout = TlTextEngine::Pango().CreateLayout(Text(word), 1e7, 1e7);
    const double whole = layout->GetBoundingWidth({0, word.size()});
    EXPECT_NEAR(whole, layout->GetUsedRect().width, 0.01);
    const double half = layout->GetBoundingWidth({0, word.size() / 2});
    EXPECT_NEAR(half * 2, whole, 0.01);
    // The range starts in the middle and is as long as the whole word, so it runs past the end. It
    // must be cut to the text and measure as the second half alone.
    EXPECT_NEAR(layout->GetBoundingWidth({word.size() / 2, word.size()}), half, 0.01);
    // Multiplying by 65,536 multiplies any error as well, hence the wider tolerance; 0.5 over the
    // whole word still holds the single letter to less than 0.00001 points.
    EXPECT_NEAR(layout->GetBoundingWidth({7, 1}) * 65536, whole, 0.5);
    // A range that starts at the very end covers nothing, whatever its length.
    EXPECT_EQ(layout->GetBoundingWidth({word.size(), 5}), 0.0);

    // Over several lines a range spans the widest part of them.
    auto lines = TlTextEngine::Pango().CreateLayout(Text(u"Hello world again"), 1e7, 1e7);
    // The width for wrapping is read from the same layout while it is on one line, and then puts
    // each word on a line of its own.
    lines->SetContainerSize(lines->GetBoundingWidth({6, 5}) + 2, 1e7);
    const std::vector<TlLineFragment> fragments = lines->GetLineFragments();
    ASSERT_EQ(fragments.size(), 3u);
    EXPECT_NEAR(lines->GetBoundingWidth({0, 17}), std::max({fragments[0].usedRect.width, fragments[1].usedRect.width, fragments[2].usedRect.width}), 0.01);
    EXPECT_NEAR(lines->GetBoundingWidth({6, 5}), fragments[1].usedRect.width, 0.01);
}

TEST(TlPangoTextEngineTest, ALongWordIsShapedInTimeLinearInItsLength)
{
    // A word without a place to break it, wrapped over many lines: Pango shaped the rest of
    // the word for each line. Each line still takes all that fits, and the word shows whole.
    for (const size_t length : {8000u, 32000u}) {
        // Letters only, going round from a to z, so that no space or hyphen offers a place to
        // break.
        std::u16string word;
        while (word.size() < length)
            word += static_cast<char16_t>(u'a' + word.size() % 26);
        for (const double width : {300.0, 31.5}) {
            const size_t before = TlTextEngineTestSupport::g_shapedCharacters;
            auto layout = TlTextEngine::Pango().CreateLayout(Text(word), width, 1e7);
            // The second reading comes after the lines are fetched, so that layout work put off
            // until then is counted too.
            const std::vector<TlLineFragment> lines = layout->GetLineFragments();
            const size_t shaped = TlTextEngineTestSupport::g_shapedCharacters - before;
            EXPECT_GT(shaped, 0u);
            // The limit per letter is the same for both lengths, so work that grows with the
            // square of the length fails. At some 50 letters a line, 32,000 letters make 640
            // lines; shaping the rest of the word for each would come to about 640 * 16,000, over
            // ten million characters, against a limit of 512,000.
            EXPECT_LE(shaped, 16 * length) << length << " at " << width;
            // More than 8,000 / 60 = 133 lines are needed for the shorter word, so a layout that
            // drops or squeezes text does not pass on the shaping count alone.
            ASSERT_GT(lines.size(), length / 60) << length << " at " << width;
            for (size_t i = 0; i < lines.size(); ++i) {
                const TlLineFragment& line = lines[i];
                EXPECT_LE(line.usedRect.width, width) << length << " at " << width << ", line " << i;
                // Each line but the last must be full: with the first letter of the next line
                // added it would be too wide. The last line has no next letter to try.
                if (i + 1 < lines.size()) {
                    const double next = layout->GetBoundingWidth({lines[i + 1].characters.location, 1});
                    EXPECT_GT(line.usedRect.width + next, width) << length << " at " << width << ", line " << i;
                }
            }
            EXPECT_EQ(lines.back().characters.location + lines.back().characters.length, length);
        }
    }
}

namespace TlTextEngineTestSupport {

// The glyphs a draw of the layout at (x, y) into 200 × 100 pixels hands to Cairo, and the pixels
// it leaves.
size_t DrawCountingGlyphs(const TlTextLayout& layout, double x, double y, std::vector<uint32_t>& pixels)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 100);
    cairo_t* context = cairo_create(surface);
    // The result is the difference of two readings of a counter shared by the whole program, so
    // nothing else may draw between them.
    const size_t before = g_drawnGlyphs;
    layout.Draw(context, x, y);
    const size_t glyphs = g_drawnGlyphs - before;
    cairo_destroy(context);
    cairo_surface_flush(surface);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    // The stride is in bytes, so dividing by 4 gives the row length in pixels: 800 bytes, or 200
    // pixels. The caller takes i % 200 as the column and relies on that. The pixels are copied
    // because the surface's memory goes away with it.
    pixels.assign(data, data + cairo_image_surface_get_stride(surface) / 4 * 100);
    cairo_surface_destroy(surface);
    return glyphs;
}

}  // namespace TlTextEngineTestSupport

TEST(TlPangoTextEngineTest, AClippedDrawShowsOnlyTheLinesAndRunsInSight)
{
    // A word of 32,000 letters on one line and wrapped over hundreds of lines, seen through
    // 200 × 100 pixels at its start and far along its line: only what comes near them is drawn
    // (runs of some 256 letters, lines of some 50), as a layout of just that part draws it.
    std::u16string word;
    while (word.size() < 32000)
        word += static_cast<char16_t>(u'a' + word.size() % 26);
    auto line = TlTextEngine::Pango().CreateLayout(Text(word), 1e7, 1e7);
    auto wrapped = TlTextEngine::Pango().CreateLayout(Text(word), 300, 1e7);
    ASSERT_EQ(line->GetLineFragments().size(), 1u);
    ASSERT_GT(wrapped->GetLineFragments().size(), 300u);
    // Far along: from the 130th character, where the word's runs are cut, on.
    const size_t from = 26 * 130;
    const double along = line->GetBoundingWidth({0, from});
    struct Case {
        const char* name;
        // Only a reference, so line and wrapped must outlive the table, while each case owns the
        // part it is compared with.
        const TlTextLayout& layout;
        double x;
        std::unique_ptr<TlTextLayout> part;
        double partX;
    };
    // Shifting the long line left by the width of all that comes before the offset puts that
    // letter at x = 5, where the part draws its own first letter. A part only has to fill the
    // picture: 60 letters reach beyond 200 pixels, and 520 letters make about ten lines.
    Case cases[] = {
        {"one line, at its start", *line, 5, TlTextEngine::Pango().CreateLayout(Text(word.substr(0, 60)), 1e7, 1e7), 5},
        {"one line, far along", *line, 5 - along, TlTextEngine::Pango().CreateLayout(Text(word.substr(from, 60)), 1e7, 1e7), 5},
        {"wrapped, at its start", *wrapped, 5, TlTextEngine::Pango().CreateLayout(Text(word.substr(0, 520)), 300, 1e7), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> drawn;
        std::vector<uint32_t> expected;
        // Far fewer than the 32,000 letters of the word, yet more than can be seen, since a run or
        // line that shows only in part is still drawn whole.
        EXPECT_LE(TlTextEngineTestSupport::DrawCountingGlyphs(c.layout, c.x, 5, drawn), 1200u);
        TlTextEngineTestSupport::DrawCountingGlyphs(*c.part, c.partX, 5, expected);
        // Left of the part, the word's character before it shows.
        size_t differing = 0;
        // With 200 pixels to a row, i % 200 is the column, so columns 0 to 4 are left out of the
        // comparison.
        for (size_t i = 0; i < drawn.size(); ++i)
            differing += i % 200 >= 5 && drawn[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
        // Two blank pictures would match as well, so something must have been drawn.
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](uint32_t pixel) { return pixel != 0; }));
    }
}

TEST(TlPangoTextEngineTest, RangesOfALineAddUpToItsWidth)
{
    // Ligatures, a combining accent, a pair, and right-to-left text, on one line and wrapped.
    const char16_t* texts[] = {u"office affine flow", u"cafe\u0301 na\u00EFve re\u0301sume\u0301",
                               u"smile \U0001F600 again", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD"};
    for (const char16_t* string : texts) {
        const std::u16string text(string);
        for (double width : {1e7, 40.0}) {
            auto layout = TlTextEngine::Pango().CreateLayout(Text(text), width, 1e7);
            for (const TlLineFragment& line : layout->GetLineFragments()) {
                const size_t start = line.characters.location;
                const size_t end = start + line.characters.length;
                const double whole = layout->GetBoundingWidth({start, end - start});
                // Tries the cuts inside a line one by one, also those within a ligature or between
                // a letter and its combining accent. The widths on both sides must still add up to
                // the whole.
                for (size_t cut = start + 1; cut < end; ++cut) {
                    // Units from 0xDC00 to 0xDFFF are the second half of a surrogate pair, and a
                    // cut before one would split a single character.
                    if (text[cut] >= 0xDC00 && text[cut] < 0xE000)
                        continue;
                    const double left = layout->GetBoundingWidth({start, cut - start});
                    const double right = layout->GetBoundingWidth({cut, end - cut});
                    EXPECT_NEAR(left + right, whole, 0.01) << cut << " " << width;
                }
                // The range takes in the spaces at the end of a wrapped line, which the used
                // rectangle leaves out, so it may be wider than the rectangle but not narrower.
                EXPECT_GE(whole + 0.01, line.usedRect.width) << width;
            }
        }
    }
}

TEST(TlPangoTextEngineTest, AVeryLongParagraphShowsWholeOverLines)
{
    // Laid out whole, Pango leaves a paragraph of some 300,000 characters empty.
    struct Case {
        const char* name;
        std::u16string text;
        double width;
    };
    std::u16string words;
    while (words.size() < 400000)
        words += u"abcdefg ";
    // Each emoji adds two units, so this makes 150,000 surrogate pairs, and a cut at an odd offset
    // would fall inside one.
    std::u16string pairs;
    while (pairs.size() < 300000)
        pairs += u"\U0001F600";
    const Case cases[] = {
        {"words wrapped", words, 300},
        {"words on one line", words, 1e7},
        {"one word", std::u16string(300000, u'x'), 1e7},
        {"surrogate pairs", pairs, 1e7},
    };
    for (const Case& c : cases) {
        auto layout = TlTextEngine::Pango().CreateLayout(Text(c.text), c.width, 1e7);
        const std::vector<TlLineFragment> lines = layout->GetLineFragments();
        // This holds for the width of 1e7 as well: a paragraph this long is cut into several lines
        // even where the container has room for it on one.
        ASSERT_GT(lines.size(), 1u) << c.name;
        size_t next = 0;
        double height = 0;
        for (const TlLineFragment& line : lines) {
            // Lines may not overlap or go back, though one may start a little after the end of the
            // line before it. The check after the loop makes sure that the last one reaches the
            // end of the text.
            EXPECT_GE(line.characters.location, next) << c.name;
            EXPECT_GT(line.usedRect.width, 0) << c.name;
            EXPECT_LT(line.usedRect.width, std::min(c.width, 2e6)) << c.name;
            next = line.characters.location + line.characters.length;
            height += line.usedRect.height;
        }
        EXPECT_EQ(next, c.text.size()) << c.name;
        // The lines lie one under the other, so their heights must fit in the used rectangle; one
        // point is allowed for rounding.
        EXPECT_GE(layout->GetUsedRect().height, height - 1) << c.name;
        // Each line starts on a character of its own, never inside a pair.
        for (const TlLineFragment& line : lines)
            EXPECT_FALSE(c.text[line.characters.location] >= 0xDC00 && c.text[line.characters.location] < 0xE000) << c.name;
    }
}

TEST(TlPangoTextEngineTest, ATextOfManyLinesLaysOutAsItsLinesAlone)
{
    // 3,000 paragraphs of 1 to 40 words (one of 8,000), the second half in a larger bold face from the middle of
    // a paragraph on: each line lies where that paragraph alone puts it, one under the other.
    std::u16string string;
    // Holds the offset of each paragraph and, after the loop, the end of the text. The difference
    // of two neighbours less 1 is thus a paragraph's length without its newline, for the last one
    // too.
    std::vector<size_t> starts;
    for (int paragraph = 0; paragraph < 3000; ++paragraph) {
        starts.push_back(string.size());
        // One paragraph far longer than a block, broken within at spaces, stays one paragraph.
        const int words = paragraph == 700 ? 8000 : paragraph % 40;
        for (int word = 0; word <= words; ++word)
            string += word == 0 ? u"Line" : u" word";
        string += u'\n';
    }
    starts.push_back(string.size());
    // Two characters into paragraph 1500, so the face changes in the middle of its word "Line".
    const size_t boldFrom = starts[1500] + 2;
    // The bold offset counts from the start of the text passed in, so this styles the full string
    // as well as one paragraph cut out of it. An offset at or past the end adds no bold at all.
    const auto styled = [&](const std::u16string& text, size_t bold, TlTextAlignment alignment) {
        TlAttributedString made = Text(text, "LiberationSans", 12, alignment);
        if (bold < text.size())
            made.AddFont({bold, text.size() - bold}, *TlFont::WithName("LiberationSans-Bold", 20));
        return made;
    };
    struct Case {
        const char* name;
        double width;
        TlTextAlignment alignment;
    };
    const Case cases[] = {{"wrapped", 150, TlTextAlignment::Natural},
                          {"centred", 150, TlTextAlignment::Center},
                          {"centred on the widest line", 1e7, TlTextAlignment::Center}};
    for (const Case& c : cases) {
        auto layout = TlTextEngine::Pango().CreateLayout(styled(string, boldFrom, c.alignment), c.width, 1e7);
        const std::vector<TlLineFragment> lines = layout->GetLineFragments();
        const double widest = layout->GetUsedRect().width;
        size_t line = 0;
        double top = 0;
        // Compares one paragraph in seven, which keeps the number of extra layouts down and still
        // meets the long one, as 700 is 7 * 100.
        for (size_t paragraph = 0; paragraph + 1 < starts.size() && line < lines.size(); paragraph += 7) {
            // Steps over the lines of the paragraphs in between and keeps the bottom edge of the
            // last one, which is where the next compared paragraph has to begin.
            while (line < lines.size() && lines[line].characters.location < starts[paragraph]) {
                top = lines[line].usedRect.y + lines[line].usedRect.height;
                ++line;
            }
            const size_t length = starts[paragraph + 1] - starts[paragraph] - 1;
            // Turns the offset into one within this paragraph. After the change it is 0, so all is
            // bold; before the change it lies past the paragraph's end, so nothing is.
            const size_t bold = boldFrom > starts[paragraph] ? boldFrom - starts[paragraph] : 0;
            auto alone = TlTextEngine::Pango().CreateLayout(styled(string.substr(starts[paragraph], length), bold, c.alignment),
                                                            c.width, 1e7);
            const double base = top;
            for (const TlLineFragment& expected : alone->GetLineFragments()) {
                ASSERT_LT(line, lines.size()) << c.name;
                const TlTextRect& got = lines[line].usedRect;
                EXPECT_EQ(lines[line].characters.location, starts[paragraph] + expected.characters.location) << c.name << paragraph;
                EXPECT_NEAR(got.y, base + expected.usedRect.y, 0.01) << c.name << paragraph;
                EXPECT_NEAR(got.width, expected.usedRect.width, 0.01) << c.name << paragraph;
                EXPECT_NEAR(got.height, expected.usedRect.height, 0.01) << c.name << paragraph;
                const double x = c.width < 1e6 ? expected.usedRect.x : (widest - got.width) / 2;
                EXPECT_NEAR(got.x, x, 0.6) << c.name << paragraph;
                EXPECT_NEAR(layout->GetBoundingWidth(lines[line].characters), alone->GetBoundingWidth(expected.characters), 0.01)
                    << c.name << paragraph;
                ++line;
            }
        }
        EXPECT_EQ(lines.back().characters.location + lines.back().characters.length, string.size()) << c.name;
        EXPECT_NEAR(layout->GetUsedRect().height, lines.back().usedRect.y + lines.back().usedRect.height, 0.01) << c.name;
    }

    // The last lines are drawn where they lie, below blocks that are not drawn (the very last
    // line is empty).
    auto layout = TlTextEngine::Pango().CreateLayout(styled(string, boldFrom, TlTextAlignment::Natural), 300, 1e7);
    const std::vector<TlLineFragment> lines = layout->GetLineFragments();
    // The text ends in a newline, which leaves an empty line at the end, so the last line with
    // words is the one before it.
    const TlTextRect last = lines[lines.size() - 2].usedRect;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 100);
    cairo_t* context = cairo_create(surface);
    // Moves the layout up until the top of that line is at y = 80, which leaves 80 rows above it
    // for the lines before.
    layout->Draw(context, 0, 80 - last.y);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Painted pixels from y = 79 to just below the last worded line go to within, all others to
    // above. Both must be found: the line itself in its place, and its neighbours higher up.
    int above = 0, within = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if ((*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) >> 24) != 0)
                ++(y >= 79 && y <= 81 + last.height ? within : above);
    EXPECT_GT(within, 50);
    EXPECT_GT(above, 50);
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

TEST(TlTextEngineTest, ContainersOfNoWidthThatIsANumberDoNotWrap)
{
    // Not a number, infinite, and finite but far too large: each must act as no limit on the
    // width.
    const double widths[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300};
    TlFixedAdvanceTextEngine fixed;
    for (TlTextEngine* engine : {&TlTextEngine::Pango(), static_cast<TlTextEngine*>(&fixed)}) {
        for (double width : widths) {
            auto layout = engine->CreateLayout(Text(u"Hello world again"), width, 1e7);
            EXPECT_EQ(layout->GetLineFragments().size(), 1u) << width;
            // Wrapping at 20 in between shows that the layout can leave the unwrapped state and go
            // back to it, and that the odd width does harm neither at creation nor when set later.
            layout->SetContainerSize(20, 1e7);
            EXPECT_GT(layout->GetLineFragments().size(), 1u) << width;
            layout->SetContainerSize(width, width);
            EXPECT_EQ(layout->GetLineFragments().size(), 1u) << width;
        }
    }
    // A font size that is no number lays out at the default size.
    auto odd = TlTextEngine::Pango().CreateLayout(Text(u"Hello", "LiberationSans", std::numeric_limits<float>::quiet_NaN()), 1e7, 1e7);
    auto plain = TlTextEngine::Pango().CreateLayout(Text(u"Hello", "LiberationSans", 12.0f), 1e7, 1e7);
    EXPECT_DOUBLE_EQ(odd->GetUsedRect().width, plain->GetUsedRect().width);
}

namespace TlTextEngineTestSupport {

// Draws at the origin of a new surface and returns exactly width * height pixels. Rows are copied
// one at a time by the stride, so any padding between them stays out and two results can be
// compared with ==.
std::vector<uint32_t> Drawn(const TlTextLayout& layout, int width, int height)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(surface);
    layout.Draw(context, 0, 0);
    cairo_destroy(context);
    cairo_surface_flush(surface);
    std::vector<uint32_t> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface));
        pixels.insert(pixels.end(), row, row + width);
    }
    cairo_surface_destroy(surface);
    return pixels;
}

}  // namespace TlTextEngineTestSupport

TEST(TlPangoTextEngineTest, ALaidOutLayoutNarrowedBreaksAndDrawsAsOneMadeAtThatWidth)
{
    // Narrowed to its own width, to a width between, or to less than its widest line: kerned
    // pairs round the spaces, lines whose trailing space kerns with the next line, doubled spaces, paragraphs, runs of another face, a paragraph of
    // forced breaks, right-to-left words and centred lines.
    const char16_t* words[] = {u"To", u"AVA", u"Ya", u"T.", u"W,", u"Tom", u"quick", u"Vv", u"LT", u"office", u"y,", u"L'", u"r."};
    std::u16string kerned;
    // There are 13 words and 7 shares no factor with 13, so each round of 13 steps uses every word
    // once, while i / 13 shifts the order by one per round and brings other neighbours together. A
    // paragraph ends after every 31st word.
    for (size_t i = 0; i < 400; ++i)
        kerned += std::u16string(words[(i * 7 + i / 13) % std::size(words)]) + (i % 31 == 30 ? u"\n" : i % 17 == 16 ? u"  " : u" ");
    std::u16string plain;
    while (plain.size() < 40000)
        plain += u"abcdefg ";
    // Every line but the first starts with a letter the space before it kerns with.
    std::u16string capitals;
    while (capitals.size() < 4000)
        capitals += u"Abcdefg ";
    TlAttributedString mixed = Text(kerned);
    mixed.AddFont({40, 300}, *TlFont::WithName("LiberationSans-Bold", 12));
    const TlAttributedString texts[] = {Text(kerned), Text(kerned, "LiberationSerif", 13.5f), mixed, Text(plain), Text(capitals),
                                        Text(u"Shalom \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and more words after it to wrap"),
                                        Text(kerned, "LiberationSans", 12, TlTextAlignment::Center)};
    for (size_t t = 0; t < std::size(texts); ++t) {
        for (const double wrap : {90.0, 150.5, 300.0}) {
            auto widest = TlTextEngine::Pango().CreateLayout(texts[t], wrap, 1e7);
            const double used = std::ceil(widest->GetUsedRect().width);
            // If a wrap at 90 uses 86.2 points, used is 87 and the three widths are 87, 88 and 80.
            // The first two still hold the widest line; the last does not, so that line must break
            // anew.
            for (const double narrower : {used, std::floor((used + wrap) / 2), used - 7}) {
                auto narrowed = TlTextEngine::Pango().CreateLayout(texts[t], wrap, 1e7);
                // Asks for the lines so that the layout is broken at the wider width first; the
                // change of size then works on a finished layout.
                narrowed->GetLineFragments();
                narrowed->SetContainerSize(narrower, 1e7);
                auto made = TlTextEngine::Pango().CreateLayout(texts[t], narrower, 1e7);
                const std::vector<TlLineFragment> got = narrowed->GetLineFragments();
                const std::vector<TlLineFragment> expected = made->GetLineFragments();
                // Checked first, and with ASSERT, because the loop uses one index for both lists.
                ASSERT_EQ(got.size(), expected.size()) << t << " " << wrap << " " << narrower;
                for (size_t i = 0; i < got.size(); ++i) {
                    ASSERT_EQ(got[i].characters.location, expected[i].characters.location) << t << " " << narrower << " " << i;
                    // Compared exactly, not within a tolerance: narrowing must lead to the very
                    // same numbers as a new layout, so that no small shift builds up from line to
                    // line.
                    ASSERT_EQ(got[i].usedRect.x, expected[i].usedRect.x) << t << " " << narrower << " " << i;
                    ASSERT_EQ(got[i].usedRect.width, expected[i].usedRect.width) << t << " " << narrower << " " << i;
                    ASSERT_EQ(got[i].usedRect.y, expected[i].usedRect.y) << t << " " << narrower << " " << i;
                }
                EXPECT_EQ(narrowed->GetBoundingWidth({3, 40}), made->GetBoundingWidth({3, 40})) << t << " " << narrower;
                // The picture is wider than the largest wrap of 300, so lines are compared over
                // their full width, in the top 200 rows.
                EXPECT_TRUE(TlTextEngineTestSupport::Drawn(*narrowed, 320, 200) == TlTextEngineTestSupport::Drawn(*made, 320, 200))
                    << t << " " << wrap << " " << narrower;
            }
        }
    }
}

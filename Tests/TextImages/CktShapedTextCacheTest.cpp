// Shaped texts shared by a view's topics: an equal text is laid out once, every measure stays
// exactly what laying the text out alone gives, anything that changes a measure keeps texts
// apart, and the cache stays within its bound.
#include "AppKit/TlAttributedString.h"
#include "AppKit/TlFont.h"
#include "AppKit/TlTextEngine.h"
#include "CktGraphicsContext.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRichTextCache.h"
#include "CktShapedTextCache.h"
#include "PinnedFonts.h"
#include "TopicTextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TextImagesTest {
namespace ShapedTextCacheTests {

TlAttributedString Text(const std::u16string& text, float size = 12.0f, bool bold = false)
{
    TlTextAttributes attributes;
    TlFont font = TlFont::SystemFont(size);
    attributes.font = bold ? font.ConvertToHaveTrait(TlFont::kBoldTrait) : font;
    return TlAttributedString(text, attributes);
}

void ExpectSameRect(const TlTextRect& a, const TlTextRect& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
}

// The pixels of the laid-out text drawn at (3, 3) points into 240 × 120 pixels at the zoom: in
// its box, or in a box of 200 × 40 points without asking for its layout first.
std::vector<uint8_t> DrawnPixels(CktRichTextCache& cache, CktTextProperty* text, float zoom, bool inItsBox = true)
{
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(CktOffscreenBitmapCanvas::Create(
        240, 120, 0, 0, 240, 120, CktFloatRect(0, 0, 240 / zoom, 120 / zoom), CktGraphicsContext::kExport));
    canvas->BeginDrawing();
    const float width = inItsBox ? static_cast<float>(cache.GetTextLayout()->GetContainerWidth()) : 200.0f;
    const float height = inItsBox ? static_cast<float>(cache.GetTextLayout()->GetUsedRect().height) : 40.0f;
    cache.Draw(CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext())->GetCGContext(), text, true, 3, 3, width,
               height, false);
    canvas->EndDrawing();
    auto* bitmap = static_cast<CktQuartzBitmapCanvas*>(canvas.get());
    return std::vector<uint8_t>(bitmap->GetPixels(), bitmap->GetPixels() + 120 * bitmap->GetBytesPerRow());
}

class CktShapedTextCacheTest : public TopicTextTest {};

// With the program's own engine: each text measured through the cache is measured exactly as
// alone; equal texts share one entry, and a change of text, size, face, run or wrap width makes
// an entry of its own.
TEST_F(CktShapedTextCacheTest, EqualTextsShareOneExactMeasureAndEveryDifferenceCounts)
{
    TlAttributedString twoRuns = Text(u"Plan budget");
    twoRuns.AddFont(TlTextRange{5, 6}, TlFont::SystemFont(18.0f));
    struct Case {
        const char* name;
        TlAttributedString string;
        double wrap;
        size_t entriesAfter;
    };
    const std::vector<Case> cases = {
        {"first", Text(u"Plan budget"), 1e7, 1},
        {"equal text again", Text(u"Plan budget"), 1e7, 1},
        {"other text", Text(u"Plan budgets"), 1e7, 2},
        {"larger size", Text(u"Plan budget", 14.0f), 1e7, 3},
        {"bold face", Text(u"Plan budget", 12.0f, true), 1e7, 4},
        {"a run in another size", twoRuns, 1e7, 5},
        {"narrow wrap", Text(u"Plan budget"), 20.0, 6},
        {"equal narrow wrap again", Text(u"Plan budget"), 20.0, 6},
    };
    CktShapedTextCache cache;
    std::vector<TlTextRect> rects;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shaped = cache.Shape(c.string, c.wrap);
        ExpectSameRect(shaped->usedRect, CktShapedTextCache::ShapeAlone(c.string, c.wrap)->usedRect);
        EXPECT_EQ(cache.GetCount(), c.entriesAfter);
        rects.push_back(shaped->usedRect);
    }
    // The differences are real: each changes the measure.
    EXPECT_NE(rects[0].width, rects[2].width);
    EXPECT_NE(rects[0].width, rects[3].width);
    EXPECT_NE(rects[0].width, rects[4].width);
    EXPECT_NE(rects[0].height, rects[5].height);
    EXPECT_NE(rects[0].height, rects[6].height);
}

// An entry made by one engine is not the answer of another.
TEST_F(CktShapedTextCacheTest, TheTextEngineIsPartOfTheKey)
{
    CktShapedTextCache cache;
    TlFixedAdvanceTextEngine narrow(0.5);
    TlFixedAdvanceTextEngine wide(1.0);
    double narrowWidth = 0;
    {
        TlScopedTextEngine use(narrow);
        narrowWidth = cache.Shape(Text(u"abcd"), 1e7)->usedRect.width;
    }
    TlScopedTextEngine use(wide);
    const double wideWidth = cache.Shape(Text(u"abcd"), 1e7)->usedRect.width;
    EXPECT_EQ(narrowWidth, 24.0);
    EXPECT_EQ(wideWidth, 48.0);
    EXPECT_EQ(cache.GetCount(), 2u);
}

// Many different texts never grow the cache past its bound; an entry still held by a topic
// outlives its removal from the cache.
TEST_F(CktShapedTextCacheTest, StaysWithinItsBound)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine use(engine);
    CktShapedTextCache cache;
    const auto kept = cache.Shape(Text(u"kept"), 1e7);
    for (size_t i = 0; i < CktShapedTextCache::kCapacity + 10; ++i) {
        const std::string digits = std::to_string(i);
        cache.Shape(Text(std::u16string(digits.begin(), digits.end())), 1e7);
        ASSERT_LE(cache.GetCount(), CktShapedTextCache::kCapacity);
    }
    EXPECT_EQ(kept->usedRect.width, 24.0);
}

// Topics' text caches measure through the shared cache as they measure alone, an equal text
// of another topic is laid out once, and each still gives the layout to draw.
TEST_F(CktShapedTextCacheTest, RichTextCachesMeasureAsAloneAndMakeTheirLayoutOnRequest)
{
    TlFixedAdvanceTextEngine engine;
    TlScopedTextEngine use(engine);
    SetText(u"aaaaaaaaa bbbbbbbb c");
    CktShapedTextCache shared;
    CktRichTextCache first(&shared);
    CktRichTextCache second(&shared);
    CktRichTextCache alone;
    const float wrap = static_cast<float>(57.0 * 25.4 / 72.0);
    for (CktRichTextCache* cache : {&first, &second, &alone})
        cache->Layout(m_pText, wrap, 0.0f);
    EXPECT_EQ(shared.GetCount(), 1u);
    for (CktRichTextCache* cache : {&first, &second}) {
        EXPECT_EQ(cache->GetBounds().width, alone.GetBounds().width);
        EXPECT_EQ(cache->GetBounds().height, alone.GetBounds().height);
        ASSERT_NE(cache->GetTextLayout(), nullptr);
        EXPECT_EQ(cache->GetTextLayout()->GetContainerWidth(), alone.GetTextLayout()->GetContainerWidth());
        EXPECT_EQ(cache->GetTextLayout()->GetLineFragments().size(), 2u);
    }
    // No text: nothing to measure or draw.
    first.Layout(nullptr, wrap, 0.0f);
    EXPECT_EQ(first.GetTextLayout(), nullptr);
    EXPECT_EQ(first.GetBounds().width, 0.0f);
}

// With the program's own engine, a text that wraps measures through the view's words as laying
// it out alone measures it, and the layout it keeps to draw holds the same lines in the same box
// and draws the same pixels, for each alignment and at wrap widths that break it differently.
TEST_F(CktShapedTextCacheTest, AWrappedTextMeasuredByItsWordsDrawsAsLaidOutAlone)
{
    SetText(u"customer roadmap release meeting quality budget");
    CktShapedTextCache shared;
    int wrapped = 0;
    for (EktTextAlignment alignment : {kTextAlignmentLeft, kTextAlignmentCenter, kTextAlignmentRight}) {
        m_pText->m_textAlignment.SetValue(alignment);
        for (float wrap : {20.0f, 31.5f, 45.0f, 60.0f}) {
            SCOPED_TRACE(testing::Message() << "alignment " << static_cast<int>(alignment) << ", wrap " << wrap);
            CktRichTextCache viewed(&shared);
            CktRichTextCache alone;
            viewed.Layout(m_pText, wrap, 0.0f);
            alone.Layout(m_pText, wrap, 0.0f);
            EXPECT_EQ(viewed.GetBounds().x, alone.GetBounds().x);
            EXPECT_EQ(viewed.GetBounds().width, alone.GetBounds().width);
            EXPECT_EQ(viewed.GetBounds().height, alone.GetBounds().height);
            TlTextLayout* kept = viewed.GetTextLayout();
            TlTextLayout* laid = alone.GetTextLayout();
            ASSERT_TRUE(kept != nullptr && laid != nullptr);
            EXPECT_EQ(kept->GetContainerWidth(), laid->GetContainerWidth());
            const std::vector<TlLineFragment> keptLines = kept->GetLineFragments();
            const std::vector<TlLineFragment> laidLines = laid->GetLineFragments();
            ASSERT_EQ(keptLines.size(), laidLines.size());
            wrapped += keptLines.size() > 1 ? 1 : 0;
            for (size_t i = 0; i < keptLines.size(); ++i) {
                EXPECT_EQ(keptLines[i].characters.location, laidLines[i].characters.location);
                EXPECT_EQ(keptLines[i].characters.length, laidLines[i].characters.length);
                ExpectSameRect(keptLines[i].usedRect, laidLines[i].usedRect);
            }
            const std::vector<uint8_t> pixels = DrawnPixels(viewed, m_pText, 1.0f);
            EXPECT_TRUE(pixels == DrawnPixels(alone, m_pText, 1.0f));
            EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t value) { return value != 0; }));
        }
    }
    EXPECT_GE(wrapped, 6);
}

// A text of one run is measured through the view's texts without its colour, underline and
// strikethrough, and gets them when drawn: for texts of one and of several runs, styles, sizes,
// alignments, wrap widths and scripts, the view's text measures, lays out and draws, at two
// zooms, exactly as the text laid out alone with all its attributes; texts that differ only by
// what shows share one measure and still draw apart.
TEST_F(CktShapedTextCacheTest, ATextMeasuredWithoutWhatShowsDrawsAsLaidOutWithIt)
{
    struct Case {
        const char* name;
        const char16_t* text;
        float wrap;
        void (*style)(CktTextProperty* text);
    };
    const std::vector<Case> cases = {
        {"plain", u"Plan budget", 0.0f, [](CktTextProperty*) {}},
        {"coloured, underlined, struck through", u"Plan budget", 0.0f,
         [](CktTextProperty* text) {
             text->GetFont()->m_color.SetValue(0xFF2060C0u);
             text->GetFont()->m_underline.SetValue(true);
             text->GetFont()->m_strikethrough.SetValue(true);
         }},
        {"bold and large, centred, wrapped", u"customer roadmap release meeting", 30.0f,
         [](CktTextProperty* text) {
             text->GetFont()->m_bold.SetValue(true);
             text->GetFont()->m_size.SetValue(17.5f);
             text->m_textAlignment.SetValue(kTextAlignmentCenter);
         }},
        {"one range over all", u"quality budget", 0.0f,
         [](CktTextProperty* text) {
             text->SetFontColor(0, 13, 0xFFC02020u);
             text->SetFontItalic(0, 13, true);
             text->SetFontUnderline(0, 13, true);
         }},
        {"several runs, wrapped, right", u"release meeting quality budget", 25.0f,
         [](CktTextProperty* text) {
             text->SetFontBold(8, 14, true);
             text->SetFontColor(16, 22, 0xFF20A020u);
             text->m_textAlignment.SetValue(kTextAlignmentRight);
         }},
        {"small, wrapped, not Latin", u"Ελληνικά κείμενα και 日本語のテキスト", 20.0f,
         [](CktTextProperty* text) {
             text->GetFont()->m_size.SetValue(9.5f);
             text->GetFont()->m_color.SetValue(0xFF808000u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddTopic();
        SetText(c.text);
        c.style(m_pText);
        for (float zoom : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom);
            CktShapedTextCache shared;
            CktRichTextCache viewed(&shared);
            CktRichTextCache alone;
            viewed.Layout(m_pText, c.wrap, 0.0f);
            alone.Layout(m_pText, c.wrap, 0.0f);
            EXPECT_EQ(viewed.GetBounds().x, alone.GetBounds().x);
            EXPECT_EQ(viewed.GetBounds().width, alone.GetBounds().width);
            EXPECT_EQ(viewed.GetBounds().height, alone.GetBounds().height);
            const std::vector<uint8_t> pixels = DrawnPixels(viewed, m_pText, zoom);
            EXPECT_TRUE(pixels == DrawnPixels(alone, m_pText, zoom));
            EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t value) { return value != 0; }));
            TlTextLayout* kept = viewed.GetTextLayout();
            TlTextLayout* laid = alone.GetTextLayout();
            EXPECT_EQ(kept->GetContainerWidth(), laid->GetContainerWidth());
            const std::vector<TlLineFragment> keptLines = kept->GetLineFragments();
            const std::vector<TlLineFragment> laidLines = laid->GetLineFragments();
            ASSERT_EQ(keptLines.size(), laidLines.size());
            for (size_t i = 0; i < keptLines.size(); ++i) {
                EXPECT_EQ(keptLines[i].characters.location, laidLines[i].characters.location);
                EXPECT_EQ(keptLines[i].characters.length, laidLines[i].characters.length);
                ExpectSameRect(keptLines[i].usedRect, laidLines[i].usedRect);
            }
        }
    }

    // The same text in another colour: one measure in the view, two pictures.
    AddTopic();
    SetText(u"Plan budget");
    CktShapedTextCache shared;
    CktRichTextCache first(&shared);
    CktRichTextCache second(&shared);
    first.Layout(m_pText, 0.0f, 0.0f);
    const std::vector<uint8_t> black = DrawnPixels(first, m_pText, 1.0f);
    m_pText->GetFont()->m_color.SetValue(0xFFE00000u);
    second.Layout(m_pText, 0.0f, 0.0f);
    EXPECT_EQ(shared.GetCount(), 1u);
    CktRichTextCache red;
    red.Layout(m_pText, 0.0f, 0.0f);
    const std::vector<uint8_t> drawn = DrawnPixels(second, m_pText, 1.0f, false);
    EXPECT_FALSE(drawn == DrawnPixels(first, m_pText, 1.0f, false));
    EXPECT_TRUE(drawn == DrawnPixels(red, m_pText, 1.0f, false));
    EXPECT_FALSE(DrawnPixels(second, m_pText, 1.0f) == black);
}

// A topic keeps only its measured text's key: equal strings share a key, anything that
// changes a measure or a picture does not, and leaving out what only shows gives the key of the
// string measured without it.
TEST_F(CktShapedTextCacheTest, KeysTellStringsApartAsEqualityDoes)
{
    TlAttributedString red = Text(u"Plan budget");
    red.AddForegroundColor(TlTextRange{0, 11}, TlTextColor{1, 0, 0, 1});
    TlAttributedString underlined = red;
    underlined.AddUnderlineStyle(TlTextRange{0, 11}, 1);
    TlAttributedString partly = Text(u"Plan budget");
    partly.AddForegroundColor(TlTextRange{5, 6}, TlTextColor{1, 0, 0, 1});
    const uint64_t plain = CktShapedTextCache::Key(Text(u"Plan budget"), 100.0);
    EXPECT_EQ(CktShapedTextCache::Key(Text(u"Plan budget"), 100.0), plain);
    EXPECT_NE(plain, 0u);
    struct Case {
        const char* name;
        TlAttributedString string;
        double wrap;
    };
    const std::vector<Case> differ = {{"wrap", Text(u"Plan budget"), 100.5},       {"text", Text(u"Plan budgeT"), 100.0},
                                      {"size", Text(u"Plan budget", 12.5f), 100.0}, {"face", Text(u"Plan budget", 12.0f, true), 100.0},
                                      {"colour", red, 100.0},                       {"underline", underlined, 100.0},
                                      {"a run's colour", partly, 100.0}};
    for (const Case& c : differ) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(CktShapedTextCache::Key(c.string, c.wrap), plain);
    }
    EXPECT_EQ(CktShapedTextCache::KeyWithoutWhatShows(red, 100.0), plain);
    EXPECT_EQ(CktShapedTextCache::KeyWithoutWhatShows(underlined, 100.0), plain);
    EXPECT_NE(CktShapedTextCache::KeyWithoutWhatShows(Text(u"Plan budget", 13.0f), 100.0), plain);
}

// Once the view's shaped texts let go of a measure, the topic reads its text again to draw it:
// the same picture as a text measured alone. A text changed since it was measured is drawn as
// measured while the view keeps that measure, else as it is now, in the box it was measured for.
TEST_F(CktShapedTextCacheTest, ATopicDrawsItsTextAfterTheViewLetGoOfTheMeasure)
{
    AddTopic();
    SetText(u"Plan budget review");
    m_pText->GetFont()->m_color.SetValue(0xFF2060A0u);
    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "let go" : "kept");
        CktShapedTextCache shared;
        CktRichTextCache viewed(&shared);
        CktRichTextCache alone;
        viewed.Layout(m_pText, 30.0f, 0.0f);
        alone.Layout(m_pText, 30.0f, 0.0f);
        EXPECT_EQ(viewed.GetBounds().width, alone.GetBounds().width);
        EXPECT_EQ(viewed.GetBounds().height, alone.GetBounds().height);
        if (letGo) {
            shared.Clear();
            EXPECT_EQ(viewed.GetTextLayout(), nullptr);
        }
        const std::vector<uint8_t> pixels = DrawnPixels(viewed, m_pText, 1.0f, false);
        EXPECT_TRUE(pixels == DrawnPixels(alone, m_pText, 1.0f, false));
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](uint8_t value) { return value != 0; }));
        ASSERT_NE(viewed.GetTextLayout(), nullptr);
    }

    for (bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "changed, let go" : "changed, kept");
        SetText(u"Plan budget review");
        m_pText->GetFont()->m_color.SetValue(0xFF000000u);
        CktShapedTextCache shared;
        CktRichTextCache viewed(&shared);
        viewed.Layout(m_pText, 30.0f, 0.0f);
        if (letGo)
            shared.Clear();
        SetText(u"Plan");
        m_pText->GetFont()->m_color.SetValue(0xFFE00000u);
        const std::vector<uint8_t> drawn = DrawnPixels(viewed, m_pText, 1.0f, false);
        // What it is drawn as: the old text in the new colour, or the new text.
        if (!letGo)
            SetText(u"Plan budget review");
        CktRichTextCache expected;
        expected.Layout(m_pText, 30.0f, 0.0f);
        EXPECT_TRUE(drawn == DrawnPixels(expected, m_pText, 1.0f, false));
    }
}

// The fixed-advance engine, counting the layouts asked of it.
class CountingTextEngine : public TlTextEngine {
public:
    std::unique_ptr<TlTextLayout> CreateLayout(const TlAttributedString& text, double width, double height) override
    {
        ++m_layouts;
        return m_engine.CreateLayout(text, width, height);
    }
    size_t m_layouts = 0;

private:
    TlFixedAdvanceTextEngine m_engine;
};

// A long text is fitted once, to be measured: its draws at each zoom, and its measure again (as
// the view measures a topic again), use that fit, and draw it in its colour as a fit made to
// draw it does.
TEST_F(CktShapedTextCacheTest, ALongTextIsFittedOnceForItsMeasureAndItsDraws)
{
    CountingTextEngine engine;
    TlScopedTextEngine use(engine);
    std::u16string text;
    while (text.size() < CktRichTextCache::kKeptFitLength + 100)
        text += u"abcdefg ";
    SetText(text.c_str());
    m_pText->GetFont()->m_color.SetValue(0xFF2060C0u);
    CktShapedTextCache shared;
    CktRichTextCache viewed(&shared);
    viewed.Layout(m_pText, 60.0f, 0.0f);
    const size_t measured = engine.m_layouts;
    EXPECT_GE(measured, 1u);
    const std::vector<uint8_t> drawn = DrawnPixels(viewed, m_pText, 1.0f, false);
    DrawnPixels(viewed, m_pText, 2.0f, false);
    viewed.Layout(m_pText, 60.0f, 0.0f);
    EXPECT_TRUE(drawn == DrawnPixels(viewed, m_pText, 1.0f, false));
    EXPECT_EQ(engine.m_layouts, measured);

    CktShapedTextCache letGo;
    CktRichTextCache fitted(&letGo);
    fitted.Layout(m_pText, 60.0f, 0.0f);
    letGo.Clear();
    EXPECT_TRUE(drawn == DrawnPixels(fitted, m_pText, 1.0f, false));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](uint8_t value) { return value != 0; }));
}

}  // namespace ShapedTextCacheTests
}  // namespace TextImagesTest

#include "AppKit/TlAttributedString.h"
#include "AppKit/TlFont.h"
#include "AppKit/TlTextEngine.h"
#include "CktGraphicsContext.h"
#include "CktMapViewRichTextManager.h"
#include "CktOffscreenBitmapCanvas.h"
#include "CktQuartzBitmapCanvas.h"
#include "CktQuartzGraphicsContext.h"
#include "CktRichTextCache.h"
#include "CktTopicCollection.h"
#include "TopicTextTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TextImagesTest {

// With the fixed engine 12-point text advances 6 points a unit and lines are 15 points high.
class RichTextLayoutTest : public TopicTextTest {
protected:
    static float Millimetres(double points) { return static_cast<float>(points * 25.4 / 72.0); }

    CktFloatRect Measure(float width, float minimumWidth = 0)
    {
        CktRichTextCache cache;
        cache.Layout(m_pText, width, minimumWidth);
        return cache.GetBounds();
    }

    TlFixedAdvanceTextEngine m_engine;
    TlScopedTextEngine m_useEngine{m_engine};
};

TEST_F(RichTextLayoutTest, WrapsWithTheWidestWordAndShortLastLineRules)
{
    struct Case {
        const char16_t* text;
        double wrapPoints;  // 0 does not wrap
        double widthPoints;
        double heightPoints;
    };
    const Case cases[] = {
        {u"short", 100, 30, 15},
        // A word wider than the wrap width makes the box as wide as itself.
        {u"extraordinarily long", 60, 90, 30},
        {u"a wordthatiswiderthanthebox b", 60, 150, 45},
        // Several lines with a short last one: the box widens by that line's width, which
        // brings the line back up only when the line before has room for it and a space.
        {u"aaaaaaaaa bbbbbbbb c", 57, 60, 30},
        {u"aaaaaaaaa bbbbbbbbb c", 60, 54, 45},
        {u"aaaaaaaaa bbbbbbbbb cccccc", 60, 54, 45},
        // Width 0 lays out unwrapped.
        {u"aaaaaaaaa bbbbbbbbb cccccc", 0, 156, 15},
        {u"two\nlines", 0, 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        SetText(c.text);
        CktFloatRect bounds = Measure(Millimetres(c.wrapPoints));
        EXPECT_NEAR(bounds.width, Millimetres(c.widthPoints), 1e-3);
        EXPECT_NEAR(bounds.height, Millimetres(c.heightPoints), 1e-3);
    }
}

TEST_F(RichTextLayoutTest, ShortLastLineWidensTheBoxOnce)
{
    // "aaaaaaaaa bbbbbbbb c" at 57 points: lines 54, 48 and 6 wide in a box made 54 by 45; 6 is
    // below 0.4 x 54, so the box becomes 60 wide, keeps its height, and "c" goes back up.
    SetText(u"aaaaaaaaa bbbbbbbb c");
    CktRichTextCache cache;
    cache.Layout(m_pText, Millimetres(57), 0);
    std::vector<TlLineFragment> lines = cache.GetTextLayout()->GetLineFragments();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].characters.location, 10u);
    EXPECT_DOUBLE_EQ(cache.GetTextLayout()->GetContainerWidth(), 60);
    EXPECT_DOUBLE_EQ(cache.GetTextLayout()->GetContainerHeight(), 45);
}

// No word is cut or wrapped for want of width, also in a paragraph that cuts its lines short
// instead of wrapping them (a cut line fits any box, yet its words set the box's width).
TEST_F(RichTextLayoutTest, AWordWiderThanTheWrapWidthWidensTheBoxAlsoForCutLines)
{
    struct Case {
        const char16_t* text;
        int lineBreakMode;
        double lastLinePoints;  // at a wrap width of 60 points
    };
    const Case cases[] = {
        {u"fits", 0, 24},
        {u"extraordinarily", 0, 90},
        {u"cut short", 4, 54},
        {u"extraordinarily", 4, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) + " " +
                     std::to_string(c.lineBreakMode));
        TlTextAttributes attributes;
        attributes.font = TlFont::WithName("LiberationSans", 12.0f);
        attributes.paragraphStyle = TlParagraphStyle{TlTextAlignment::Natural, c.lineBreakMode, 0.0f};
        const auto layout = CktRichTextCache::CreateTextStorage(60, CktRichTextCache::kUnboundedHeight, TlAttributedString(c.text, attributes));
        const std::vector<TlLineFragment> lines = layout->GetLineFragments();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_DOUBLE_EQ(lines.front().usedRect.width, c.lastLinePoints);
    }
}

TEST_F(RichTextLayoutTest, MinimumWidthRaisesTheBounds)
{
    SetText(u"abc");
    EXPECT_NEAR(Measure(50, 40).width, 40.0f, 1e-4);
    EXPECT_NEAR(Measure(50, 1).width, Millimetres(18), 1e-4);
    SetText(u"");
    EXPECT_TRUE(Measure(50, 40).IsEmpty());
}

TEST_F(RichTextLayoutTest, EmptyTextMeasuresAsPlaceholderOrNothing)
{
    SetText(u"");
    struct Case {
        bool fixedWidth;
        bool useMinimumWidth;
        bool noPlaceholder;
        float width;
        float height;
    };
    const float space = Millimetres(6);
    const float line = Millimetres(15);
    const Case cases[] = {
        {false, false, false, space, line},
        {false, false, true, 0, 0},
        {true, false, true, 100, line},
        {false, true, true, 150, line},
        {true, true, false, 150, line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixedWidth << c.useMinimumWidth << c.noPlaceholder);
        CktMapViewRichTextManager manager(m_pText);
        manager.SetFixedWidth(c.fixedWidth);
        manager.SetUseMinimumWidth(c.useMinimumWidth);
        manager.SetMinimumWidth(150);
        manager.SetNoPlaceholderWhenEmpty(c.noPlaceholder);
        CktFloatRect bounds = manager.GetTextBounds(false);
        EXPECT_NEAR(bounds.width, c.width, 1e-4);
        EXPECT_NEAR(bounds.height, c.height, 1e-4);
    }
}

TEST_F(RichTextLayoutTest, ManagerRelaysOutOnlyWhenASettingChanges)
{
    SetText(u"aaaa bbbb");
    CktMapViewRichTextManager manager(m_pText);
    EXPECT_FALSE(manager.IsLayoutValid());
    manager.SetWidth(Millimetres(30));
    CktFloatRect bounds = manager.GetTextBounds(true);
    EXPECT_TRUE(manager.IsLayoutValid());
    // A forced measure leaves the measured width as the manager's width.
    EXPECT_NEAR(manager.GetWidth(), bounds.width, 1e-6);
    EXPECT_NEAR(bounds.width, Millimetres(24), 1e-4);
    manager.SetWidth(manager.GetWidth());
    manager.SetFixedWidth(false);
    manager.SetMinimumWidth(0);
    EXPECT_TRUE(manager.IsLayoutValid());
    manager.SetMinimumWidth(1);
    EXPECT_FALSE(manager.IsLayoutValid());

    // A cache handed over is used and not owned; the text stays laid out in it.
    CktRichTextCache topicCache;
    float width = 0, height = 0;
    CktMapViewRichTextManager::MeasureText(m_pText, 0, false, 0, false, false, &topicCache, &width, &height);
    EXPECT_NEAR(width, Millimetres(54), 1e-4);
    EXPECT_NEAR(height, Millimetres(15), 1e-4);
    ASSERT_NE(topicCache.GetTextLayout(), nullptr);
    EXPECT_NEAR(topicCache.GetBounds().width, width, 1e-6);
}

TEST_F(RichTextLayoutTest, ManagerFindsTheTextAgainAfterUndoAndNeverMakesIt)
{
    SetText(u"before");
    CktMapViewRichTextManager manager(m_pText);
    std::string before = Snapshot(m_pMap);
    m_pMapHost->SetEmittingDeltas(true);
    manager.GetTextBounds(true);
    EXPECT_EQ(m_pMapHost->GetRollbackCount(), 0u);
    EXPECT_EQ(Snapshot(m_pMap), before);

    m_pText->SetPlainText(CString(u"after, longer"));
    ASSERT_TRUE(m_pMapHost->Undo());
    CktTextProperty* found = manager.GetTextProperty();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, m_pTopic->GetTextProperty());
    EXPECT_EQ(found->GetPlainText(), CString(u"before"));
    EXPECT_NEAR(manager.GetTextBounds(true).width, Millimetres(36), 1e-4);

    // With its topic gone the text is gone: nothing is measured and nothing is made.
    m_pMapHost->SetEmittingDeltas(false);
    CktTopicCollection* topics = Central(m_pMap)->GetSubTopics();
    topics->RemoveAt(topics->Find(m_pTopic));
    m_pTopic->Delete();
    std::string removed = Snapshot(m_pMap);
    EXPECT_EQ(manager.GetTextProperty(), nullptr);
    EXPECT_TRUE(manager.GetTextBounds(true).IsEmpty());
    EXPECT_EQ(Snapshot(m_pMap), removed);
}

TEST_F(RichTextLayoutTest, ATextOutsideAnyObjectIsHeldDirectly)
{
    CktTextProperty* text = CktTextProperty::New(m_pMapContext);
    text->GetFont()->m_name.SetValue(CString(u"LiberationSans"));
    text->GetFont()->m_size.SetValue(24.0f);
    text->SetPlainText(CString(u"abc"));
    {
        CktMapViewRichTextManager manager(text);
        EXPECT_EQ(manager.GetTextProperty(), text);
        EXPECT_NEAR(manager.GetTextBounds(false).width, Millimetres(36), 1e-4);
        manager.SetTextProperty(m_pText);  // a document's text is found by its object from now on
        SetText(u"ab");
        EXPECT_EQ(manager.GetTextProperty(), m_pText);
        EXPECT_NEAR(manager.GetTextBounds(false).width, Millimetres(12), 1e-4);
    }
    text->Delete();
}

TEST_F(RichTextLayoutTest, DrawsIntoTheContextItIsGiven)
{
    SetText(u"ab");
    m_pText->GetFont()->m_color.SetValue(0xFFFF0000u);
    CktRichTextCache cache;
    cache.Layout(m_pText, 0, 0);
    // One point a pixel; the canvas grows downwards from its top-left corner.
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(40, 30, 0, 0, 40, 30, CktFloatRect(0, 0, 40, 30), CktGraphicsContext::kExport));
    ASSERT_NE(canvas, nullptr);
    auto* bitmap = static_cast<CktQuartzBitmapCanvas*>(canvas.get());
    CGContextRef context = CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext())->GetCGContext();
    cache.Draw(nullptr, m_pText, true, 5, 5, 12, 15, false);  // no context: nothing happens
    canvas->BeginDrawing();
    cache.Draw(context, m_pText, true, 10, 5, 12, 15, false);
    canvas->EndDrawing();
    auto pixel = [&](int x, int y) {
        const uint8_t* p = bitmap->GetPixels() + static_cast<size_t>(y) * bitmap->GetBytesPerRow() + static_cast<size_t>(x) * 4;
        return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    EXPECT_EQ(pixel(11, 6), 0xFF0000FFu);
    EXPECT_EQ(pixel(21, 16), 0xFF0000FFu);
    EXPECT_EQ(pixel(9, 6), 0u);
    EXPECT_EQ(pixel(23, 6), 0u);
    EXPECT_EQ(pixel(11, 18), 0u);
}

class PangoRichTextLayoutTest : public TopicTextTest {};

TEST_F(PangoRichTextLayoutTest, RealGlyphsKeepTheWordAndShortLineRules)
{
    SetText(u"Incomprehensibilities");
    CktRichTextCache single;
    single.Layout(m_pText, 0, 0);
    const float word = single.GetBounds().width;
    CktRichTextCache narrow;
    narrow.Layout(m_pText, word / 3, 0);
    EXPECT_NEAR(narrow.GetBounds().width, word, 0.36f);  // within a point: the used rectangle is made integral
    EXPECT_EQ(narrow.GetTextLayout()->GetLineFragments().size(), 1u);

    SetText(u"Mind maps grow from one central topic into branches of x");
    CktRichTextCache wrapped;
    wrapped.Layout(m_pText, 40, 0);
    std::vector<TlLineFragment> lines = wrapped.GetTextLayout()->GetLineFragments();
    ASSERT_GT(lines.size(), 1u);
    // The lone "x" went back up onto the line before.
    EXPECT_GT(lines.back().characters.length, 1u);
}

// A measure that finds a one-line text's used rectangle without laying it out a second time
// gives what the full layout gives, to the last bit, for every alignment, size and wrap width;
// and the layout tells the rectangle at another width as laying it out again would.
TEST_F(PangoRichTextLayoutTest, AMeasureWithoutTheSecondLayoutEqualsTheFullLayout)
{
    const char16_t* const texts[] = {u"plan", u"budget review team", u"Central topic", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD",
                                     u"two\nlines", u"Mind maps grow from one central topic into branches of x", u"Incomprehensibilities"};
    const TlTextAlignment alignments[] = {TlTextAlignment::Left, TlTextAlignment::Center, TlTextAlignment::Right,
                                          TlTextAlignment::Justified};
    const float sizes[] = {10.0f, 12.0f, 17.5f};
    const double wraps[] = {0.0, 40.0, 141.7322834645669, 300.0};
    int taken = 0;
    for (const char16_t* text : texts) {
        for (TlTextAlignment alignment : alignments) {
            for (float size : sizes) {
                TlAttributedString string{std::u16string(text)};
                string.AddFont(TlTextRange{0, string.GetLength()}, TlFont::SystemFont(size));
                TlParagraphStyle paragraph;
                paragraph.alignment = alignment;
                string.AddParagraphStyle(TlTextRange{0, string.GetLength()}, paragraph);
                for (double wrap : wraps) {
                    SCOPED_TRACE(testing::Message() << "text " << (&text - texts) << ", alignment " << static_cast<int>(alignment)
                                                    << ", size " << size << ", wrap " << wrap);
                    const double width = wrap == 0.0 ? CktRichTextCache::kUnboundedHeight : wrap;
                    const TlTextRect full = CktRichTextCache::CreateTextStorage(width, CktRichTextCache::kUnboundedHeight, string)->GetUsedRect();
                    const TlTextRect measured = CktRichTextCache::MeasureTextStorage(width, string);
                    EXPECT_TRUE(full.x == measured.x && full.y == measured.y && full.width == measured.width && full.height == measured.height)
                        << "(" << measured.x << ", " << measured.width << ") against (" << full.x << ", " << full.width << ")";
                    std::unique_ptr<TlTextLayout> layout = TlTextEngine::Pango().CreateLayout(string, width, CktRichTextCache::kUnboundedHeight);
                    for (double other : {std::ceil(layout->GetUsedRect().width), std::ceil(layout->GetUsedRect().width) + 7.0, width + 13.0}) {
                        TlTextRect told;
                        if (!layout->GetUsedRectAtContainerWidth(other, told))
                            continue;
                        ++taken;
                        std::unique_ptr<TlTextLayout> again = TlTextEngine::Pango().CreateLayout(string, width, CktRichTextCache::kUnboundedHeight);
                        again->SetContainerSize(other, CktRichTextCache::kUnboundedHeight);
                        const TlTextRect laid = again->GetUsedRect();
                        EXPECT_TRUE(laid.x == told.x && laid.y == told.y && laid.width == told.width && laid.height == told.height)
                            << "at " << other << ": (" << told.x << ", " << told.width << ") against (" << laid.x << ", " << laid.width << ")";
                    }
                }
            }
        }
    }
    // Most one-line cases take the shortcut.
    EXPECT_GT(taken, 100);
}

// Lines that each start at a word and fit the box tell that no word is wider than it: the box
// found without measuring every word is the one measuring them finds, also for words broken
// within, words wider than the box, and breaks at hyphens.
TEST_F(PangoRichTextLayoutTest, TheWidestWordRuleTakenFromTheWrappedLinesEqualsMeasuringEveryWord)
{
    const char16_t* const texts[] = {u"Mind maps grow from one central topic into branches of x",
                                     u"a Incomprehensibilities b", u"well-known hyphen-ated words-and-more wrap",
                                     u"short\nlines and one Supercalifragilisticexpialidocious word\nend",
                                     u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD and more words here"};
    const double wraps[] = {20.0, 40.0, 75.5, 141.7322834645669};
    for (const char16_t* text : texts) {
        TlAttributedString string{std::u16string(text)};
        string.AddFont(TlTextRange{0, string.GetLength()}, TlFont::SystemFont(12.0f));
        for (double wrap : wraps) {
            SCOPED_TRACE(testing::Message() << "text " << (&text - texts) << ", wrap " << wrap);
            CktRichTextCache::SetMeasureShortcuts(false);
            const std::unique_ptr<TlTextLayout> full = CktRichTextCache::CreateTextStorage(wrap, CktRichTextCache::kUnboundedHeight, string);
            CktRichTextCache::SetMeasureShortcuts(true);
            const std::unique_ptr<TlTextLayout> taken = CktRichTextCache::CreateTextStorage(wrap, CktRichTextCache::kUnboundedHeight, string);
            EXPECT_EQ(full->GetContainerWidth(), taken->GetContainerWidth());
            const TlTextRect a = full->GetUsedRect();
            const TlTextRect b = taken->GetUsedRect();
            EXPECT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
                << "(" << b.x << ", " << b.width << ", " << b.height << ") against (" << a.x << ", " << a.width << ", " << a.height << ")";
            EXPECT_EQ(full->GetLineFragments().size(), taken->GetLineFragments().size());
        }
    }
}

// A one-line text, and the widest word of a longer one, measured from its words' measures give
// what laying it out gives, to the last bit: faces with kerning and ligatures, pairs that kern inside words, accents, signs and digits,
// every alignment, sizes that are not whole, and widths at and beside the text's own.
TEST_F(PangoRichTextLayoutTest, AMeasureByWordsEqualsTheFullLayout)
{
    const char16_t* const texts[] = {u"plan", u"budget review team launch", u"AVATAR Typewriter WAVE", u"A Vat To Yes",
                                     u"office affluent fi fl", u"caf\u00E9 cr\u00E8me br\u00FBl\u00E9e \u00C6sir", u"Q3, (plan) & \"risk\"!",
                                     u"2026 12 31", u"plan 2026", u"two  spaces", u" leading", u"trailing ",
                                     u"\u05E9\u05DC\u05D5\u05DD world", u"two\nlines",
                                     u"Mind maps grow from one central topic into branches of x"};
    std::vector<TlFont> fonts;
    for (const char* name : {"Helvetica", "Times", "Courier", "DejaVu Sans", "DejaVu Serif"}) {
        if (std::optional<TlFont> font = TlFont::WithName(name, 12.0f)) {
            fonts.push_back(*font);
            fonts.push_back(font->ConvertToHaveTrait(TlFont::kBoldTrait));
            fonts.push_back(font->ConvertToHaveTrait(TlFont::kItalicTrait));
        }
    }
    ASSERT_GE(fonts.size(), 6u);
    const TlTextAlignment alignments[] = {TlTextAlignment::Natural, TlTextAlignment::Left, TlTextAlignment::Center,
                                          TlTextAlignment::Right, TlTextAlignment::Justified};
    const float sizes[] = {10.0f, 13.37f, 17.5f};
    TlTextEngine& pango = TlTextEngine::Pango();
    int byWords = 0;
    int cases = 0;
    for (const TlFont& face : fonts) {
        std::unique_ptr<TlWordMeasures> words = pango.CreateWordMeasures();
        ASSERT_TRUE(words);
        for (const char16_t* text : texts) {
            for (float size : sizes) {
                for (TlTextAlignment alignment : alignments) {
                    TlAttributedString string{std::u16string(text)};
                    string.AddFont(TlTextRange{0, string.GetLength()}, face.WithSize(size));
                    TlParagraphStyle paragraph;
                    paragraph.alignment = alignment;
                    string.AddParagraphStyle(TlTextRange{0, string.GetLength()}, paragraph);
                    const std::unique_ptr<TlTextLayout> unbounded =
                        pango.CreateLayout(string, CktRichTextCache::kUnboundedHeight, CktRichTextCache::kUnboundedHeight);
                    const double own = unbounded->GetUsedRect().width;
                    double widest = 0.0;
                    if (pango.MeasureWidestWord(string, *words, widest)) {
                        ++byWords;
                        double laidWidest = 0.0;
                        for (size_t start = 0; start < string.GetLength();) {
                            const size_t end = std::min(string.GetString().find(u' ', start), string.GetLength());
                            laidWidest = std::max(laidWidest, unbounded->GetBoundingWidth(TlTextRange{start, end - start}));
                            start = end + 1;
                        }
                        EXPECT_EQ(widest, laidWidest) << "text " << (&text - texts);
                    }
                    for (double width : {CktRichTextCache::kUnboundedHeight, 40.0, 141.7322834645669, own, own - 1.0 / 1024,
                                         own + 1.0 / 1024, std::ceil(own), std::floor(own)}) {
                        SCOPED_TRACE(testing::Message() << face.GetPostScriptName() << ", text " << (&text - texts) << ", size "
                                                        << size << ", alignment " << static_cast<int>(alignment) << ", width " << width);
                        ++cases;
                        const TlTextRect full = CktRichTextCache::CreateTextStorage(width, CktRichTextCache::kUnboundedHeight, string)->GetUsedRect();
                        const TlTextRect measured = CktRichTextCache::MeasureTextStorage(width, string, words.get());
                        EXPECT_TRUE(full.x == measured.x && full.y == measured.y && full.width == measured.width && full.height == measured.height)
                            << "(" << measured.x << ", " << measured.width << " x " << measured.height << ") against (" << full.x << ", "
                            << full.width << " x " << full.height << ")";
                        TlTextRect line;
                        if (pango.MeasureLine(string, width, *words, line)) {
                            ++byWords;
                            std::unique_ptr<TlTextLayout> laid = pango.CreateLayout(string, width, CktRichTextCache::kUnboundedHeight);
                            const TlTextRect at = laid->GetUsedRect();
                            EXPECT_EQ(laid->GetLineFragments().size(), 1u);
                            EXPECT_TRUE(at.x == line.x && at.y == line.y && at.width == line.width && at.height == line.height)
                                << "line (" << line.x << ", " << line.width << ") against (" << at.x << ", " << at.width << ")";
                        }
                    }
                }
            }
        }
    }
    // Plain words on one line are measured by their words; the others are laid out.
    EXPECT_GT(byWords, cases / 10);
    EXPECT_LT(byWords, cases / 2);
}

// A layout whose lines come from its words' measures breaks them where Pango breaks them, to the
// last bit: the characters of each line and its rectangle, at widths at, a unit below and a unit
// above each width a run of words fills, in faces with kerning, sizes that are not whole and every
// alignment; and the box fitted from them is the full layout's.
TEST_F(PangoRichTextLayoutTest, ALayoutMeasuredByWordsBreaksItsLinesAsPangoDoes)
{
    const char16_t* const texts[] = {u"budget review team launch market", u"customer roadmap release meeting quality",
                                     u"AVATAR Typewriter WAVE Yes To", u"caf\u00E9 cr\u00E8me br\u00FBl\u00E9e \u00C6sir na\u00EFve",
                                     u"Q3 2026, plan: team's goals; 12.5 risk", u"a bb ccc dddd eeeee ffffff",
                                     u"Incomprehensibilities of x", u"e-mail and/or (plan) & \"risk\"! x"};
    std::vector<TlFont> fonts;
    for (const char* name : {"Helvetica", "Times", "DejaVu Sans"}) {
        if (std::optional<TlFont> font = TlFont::WithName(name, 12.0f)) {
            fonts.push_back(*font);
            fonts.push_back(font->ConvertToHaveTrait(TlFont::kBoldTrait));
        }
    }
    ASSERT_GE(fonts.size(), 4u);
    const TlTextAlignment alignments[] = {TlTextAlignment::Left, TlTextAlignment::Center, TlTextAlignment::Right,
                                          TlTextAlignment::Justified};
    const auto same = [](const TlTextRect& a, const TlTextRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    const auto sameLines = [&same](const std::vector<TlLineFragment>& a, const std::vector<TlLineFragment>& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].characters.location != b[i].characters.location || a[i].characters.length != b[i].characters.length
                || !same(a[i].usedRect, b[i].usedRect))
                return false;
        }
        return true;
    };
    TlTextEngine& pango = TlTextEngine::Pango();
    const double unbounded = CktRichTextCache::kUnboundedHeight;
    int wrappedByWords = 0;
    int cases = 0;
    for (const TlFont& face : fonts) {
        std::unique_ptr<TlWordMeasures> words = pango.CreateWordMeasures();
        for (const char16_t* text : texts) {
            for (float size : {10.0f, 13.37f}) {
                TlAttributedString plain{std::u16string(text)};
                plain.AddFont(TlTextRange{0, plain.GetLength()}, face.WithSize(size));
                // Widths that runs of words fill, and a unit either side.
                const std::unique_ptr<TlTextLayout> alone = pango.CreateLayout(plain, unbounded, unbounded);
                std::vector<size_t> starts;
                for (size_t start = 0; start < plain.GetLength(); start = std::min(plain.GetString().find(u' ', start), plain.GetLength()) + 1)
                    starts.push_back(start);
                starts.push_back(plain.GetLength() + 1);
                std::vector<double> widths = {unbounded, alone->GetUsedRect().width / 2, alone->GetUsedRect().width / 3};
                for (size_t i = 0; i + 1 < starts.size(); ++i) {
                    for (size_t j = i + 1; j < starts.size() && j <= i + 3; ++j) {
                        const double run = alone->GetBoundingWidth(TlTextRange{starts[i], starts[j] - 1 - starts[i]});
                        widths.insert(widths.end(), {run, run - 1.0 / 1024, run + 1.0 / 1024});
                    }
                }
                for (TlTextAlignment alignment : alignments) {
                    TlAttributedString string = plain;
                    TlParagraphStyle paragraph;
                    paragraph.alignment = alignment;
                    string.AddParagraphStyle(TlTextRange{0, string.GetLength()}, paragraph);
                    for (double width : widths) {
                        SCOPED_TRACE(testing::Message() << face.GetPostScriptName() << ", text " << (&text - texts) << ", size " << size
                                                        << ", alignment " << static_cast<int>(alignment) << ", width " << width);
                        ++cases;
                        const std::unique_ptr<TlTextLayout> layout = pango.CreateLayout(string, width, unbounded);
                        const std::vector<TlLineFragment> laid = layout->GetLineFragments();
                        const std::unique_ptr<TlTextLayout> measured = pango.CreateMeasuredLayout(string, width, unbounded, *words);
                        TlTextRect told;
                        if (measured->GetUsedRectAtContainerWidth(width, told)) {
                            wrappedByWords += laid.size() > 1 ? 1 : 0;
                            EXPECT_TRUE(sameLines(measured->GetLineFragments(), laid)) << laid.size() << " lines";
                            EXPECT_TRUE(same(told, layout->GetUsedRect()));
                        }
                        const std::unique_ptr<TlTextLayout> full = CktRichTextCache::CreateTextStorage(width, unbounded, string);
                        const TlTextRect measure = CktRichTextCache::MeasureTextStorage(width, string, words.get());
                        EXPECT_TRUE(same(measure, full->GetUsedRect()))
                            << "(" << measure.x << ", " << measure.width << " x " << measure.height << ") against ("
                            << full->GetUsedRect().x << ", " << full->GetUsedRect().width << " x " << full->GetUsedRect().height << ")";
                    }
                }
            }
        }
    }
    // A good share of all cases wrap and are broken by the words; the others lie on one line, are
    // justified, have a line that fills its container exactly or text not measured by its words.
    EXPECT_GT(wrappedByWords, cases / 10);
}

TEST_F(PangoRichTextLayoutTest, TextDrawsUprightInTheDownwardMap)
{
    // A "T" has its ink at the top: its bar lies in the upper rows of the line.
    SetText(u"T");
    m_pText->GetFont()->m_size.SetValue(40.0f);
    CktRichTextCache cache;
    cache.Layout(m_pText, 0, 0);
    std::unique_ptr<CktOffscreenBitmapCanvas> canvas(
        CktOffscreenBitmapCanvas::Create(60, 60, 0, 0, 60, 60, CktFloatRect(0, 0, 60, 60), CktGraphicsContext::kExport));
    auto* bitmap = static_cast<CktQuartzBitmapCanvas*>(canvas.get());
    canvas->BeginDrawing();
    cache.Draw(CktQuartzGraphicsContext::FromGraphicsContext(canvas->GetGraphicsContext())->GetCGContext(), m_pText, true, 5, 5, 50, 50,
               false);
    canvas->EndDrawing();
    std::vector<int> inkPerRow(60, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            inkPerRow[y] += bitmap->GetPixels()[static_cast<size_t>(y) * bitmap->GetBytesPerRow() + static_cast<size_t>(x) * 4 + 3] > 128;
    int first = 0;
    while (first < 60 && inkPerRow[first] == 0)
        ++first;
    int last = 59;
    while (last > 0 && inkPerRow[last] == 0)
        --last;
    ASSERT_LT(first, last);
    EXPECT_GE(first, 5);
    EXPECT_GT(inkPerRow[first + 1], 3 * inkPerRow[last - 1]);
}

}  // namespace TextImagesTest

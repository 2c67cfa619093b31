/*
 * Checks the static helpers that turn model values into display text and back, and those that edit
 * or query a topic's text. The first tests are tables of inputs and results and need no document.
 * The later ones share a fixture that makes a new map document for each test and works on its
 * central topic under a US English locale. They set model properties, call a helper, and compare
 * the text it returns or a snapshot of the document.
 */
#include "ApplicationTestSupport.h"

#include "CTime.h"
#include "CktAppDataModelUtilities.h"
#include "CktCharFormat.h"
#include "CktCharFormatArray.h"
#include "CktComment.h"
#include "CktCommentsProperty.h"
#include "CktDateTimeStampsProperty.h"
#include "CktDocument.h"
#include "CktDocumentGroupProperty.h"
#include "CktTaskProperty.h"
#include "CktTextProperty.h"
#include "CktTopic.h"
#include "CktVersionProperty.h"
#include "CktView.h"
#include "CktTopicViewCache.h"
#include "CktVisibilityStyleProperty.h"
#include "PinnedFonts.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The RTF reader looks fonts up.
static const bool s_appDataModelUtilitiesFontsPinned = TestSupport::PinTestFonts();

namespace ThoughtLoomTest {
namespace AppDataModelUtilitiesTest {

using Utilities = CktAppDataModelUtilities;

TEST(CktAppDataModelUtilitiesTest, TaskPercentagesBothWays)
{
    // The index is the stored task value, 0 to 8, and the entry is the percentage shown for it.
    // Each pair is checked in both directions.
    const int32_t percents[] = {0, 10, 25, 35, 50, 65, 75, 90, 100};
    for (uint8_t value = 0; value <= 8; ++value) {
        EXPECT_EQ(percents[value], Utilities::TaskPercentageToPercent(value));
        EXPECT_EQ(value, Utilities::PercentToTaskPercentage(static_cast<uint8_t>(percents[value])));
    }
    // 9 is the first value past the table and reads as 0 percent.
    EXPECT_EQ(0, Utilities::TaskPercentageToPercent(9));
    // Percentages between the steps, at the edges of each band: 15 still gives value 1 (10
    // percent) and 16 gives 2 (25 percent). The ends are not rounded: 1 already counts as started,
    // and 99 stays at 7, so that only 100 gives 8. Anything above 100 gives 0.
    const struct {
        uint8_t percent;
        uint8_t value;
    } cases[] = {{1, 1}, {15, 1}, {16, 2}, {30, 2}, {31, 3}, {44, 3}, {45, 4}, {55, 4}, {56, 5},
                 {69, 5}, {70, 6}, {84, 6}, {85, 7}, {99, 7}, {100, 8}, {101, 0}, {255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.value, Utilities::PercentToTaskPercentage(c.percent)) << int(c.percent);
}

TEST(CktAppDataModelUtilitiesTest, DurationsTruncateTowardZero)
{
    // The rows agree with 8, 40 and 160 hours for units 2, 3 and 4. So 12 hours are 1 day, and 20
    // of unit 2 are 160 hours, which is 1 of unit 4. -12 hours give -1, not -2, as the division
    // truncates. An unknown source unit (0 or 5) gives 0, while an unknown target (0 or 7) leaves
    // the amount in hours: 3 of unit 2 become 24.
    const struct {
        int32_t from, amount, to, result;
    } cases[] = {{1, 12, 2, 1},  {1, 20, 3, 0},   {4, 2, 1, 320}, {0, 5, 1, 0},   {5, 5, 1, 0}, {2, 3, 0, 24},
                 {3, 1, 2, 5},   {1, -12, 2, -1}, {1, 159, 4, 0}, {2, 20, 4, 1}, {4, 1, 7, 160}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, Utilities::ConvertDuration(c.from, c.amount, c.to)) << c.from << " " << c.amount << " " << c.to;
    // A unit outside the known ones is labelled like unit 1.
    EXPECT_EQ(Utf8(Utilities::GetDurationUnitLabel(1)), Utf8(Utilities::GetDurationUnitLabel(9)));
    EXPECT_EQ("Priority 3", Utf8(Utilities::GetTaskPriorityLabel(3)));
}

TEST(CktAppDataModelUtilitiesTest, DateFieldsAreRemovedWithOneSeparator)
{
    // The separator before the field goes with it, as in "M/d/yy" to "M/d"; a field at the start
    // takes the one after it, as in "y-MM-dd" to "MM-dd". When the letter stands at both ends,
    // both fields go but the separators stay: "y/M/y" gives "/M/". A pattern without the letter is
    // unchanged.
    const struct {
        const char16_t* pattern;
        char16_t letter;
        const char* result;
    } cases[] = {
        {u"M/d/yy", u'y', "M/d"},         {u"dd.MM.yy", u'y', "dd.MM"},    {u"y-MM-dd", u'y', "MM-dd"},
        {u"yyyy-MM-dd", u'y', "MM-dd"},   {u"dd/MM/y", u'y', "dd/MM"},     {u"d.M.y G", u'G', "d.M.y"},
        {u"MM/dd", u'y', "MM/dd"},        {u"y/M/y", u'y', "/M/"},         {u"d y M", u'y', "d M"},
        {u"G y.M.d", u'G', "y.M.d"},       {u"y.M.d", u'y', "M.d"},         {u"d-y", u'y', "d"},
    };
    for (const auto& c : cases) {
        // The helper edits its argument in place, so each case works on a copy and the failure
        // message can still show the original pattern.
        CString pattern(c.pattern);
        Utilities::RemoveDateFormatField(pattern, c.letter);
        EXPECT_EQ(c.result, Utf8(pattern)) << Utf8(CString(c.pattern));
    }
}

TEST(CktAppDataModelUtilitiesTest, ShortDatesWithAndWithoutTheYearByLocale)
{
    // Day and month differ, so a swapped order would show in the result.
    const CTime date(2026, 3, 4, 12, 0, 0, -1);
    const struct {
        const char* locale;
        const char* withYear;
        const char* withoutYear;
    } cases[] = {{"en_US.UTF-8", "3/4/26", "3/4"}, {"de_DE.UTF-8", "04.03.26", "04.03"}, {"sv_SE.UTF-8", "2026-03-04", "03-04"}};
    for (const auto& c : cases) {
        // Declared inside the loop, so that each row is formatted under its own locale.
        ScopedEnvironment locale("LC_ALL", c.locale);
        EXPECT_EQ(c.withYear, Utf8(Utilities::GetShortDateString(date, true))) << c.locale;
        EXPECT_EQ(c.withoutYear, Utf8(Utilities::GetShortDateString(date, false))) << c.locale;
    }
}

TEST(CktAppDataModelUtilitiesTest, DocumentTypesByRange)
{
    using Test = bool (*)(int32_t);
    const Test tests[] = {&Utilities::IsMapDocumentType, &Utilities::IsMapTemplateDocumentType,
                          &Utilities::IsMapPartDocumentType, &Utilities::IsStyleDocumentType,
                          &Utilities::IsMarkersSetDocumentType};
    // Each test accepts two neighbouring types, starting at 2: the first takes 2 and 3, the last
    // 10 and 11. Types 0, 1, 12 and 13 lie outside all the pairs, and each type is put to all five
    // tests, so an overlap would fail too.
    for (int32_t type = 0; type <= 13; ++type) {
        for (int which = 0; which < 5; ++which)
            EXPECT_EQ(type == 2 + 2 * which || type == 3 + 2 * which, tests[which](type)) << type << " " << which;
    }
}

// The document owns the topic, so m_pTopic is valid only as long as m_document. The locale is
// declared first: it is set before SetUp makes the document and is still set while the document is
// destroyed.
class CktAppDataModelTopicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.reset(MakeMapDocument());
        m_pTopic = CentralTopic(m_document.get());
    }
    CktTaskProperty* Task() { return m_pTopic->GetTaskProperty(); }
    void AddComment(const char16_t* author, const CString& text)
    {
        // The fixed time makes the date in a comment's heading predictable: "3/4/26" under the
        // fixture's locale.
        m_pTopic->GetCommentsProperty()->AddComment(text, CTime(2026, 3, 4, 12, 0, 0, -1), CString(author), CString());
    }

    ScopedEnvironment m_locale {"LC_ALL", "en_US.UTF-8"};
    std::unique_ptr<CktDocument> m_document;
    CktTopic* m_pTopic = nullptr;
};

TEST_F(CktAppDataModelTopicTest, TaskTextsFromTheTaskValues)
{
    CktTaskProperty* task = Task();
    EXPECT_EQ("", Utf8(Utilities::GetTaskTooltipText(task)));
    // The duration is stored in hours whatever its unit. With no unit set it reads "16 hours";
    // setting the unit to days below changes only the text, 16 / 8 giving "2 days".
    task->m_durationHours.SetValue(16);
    EXPECT_EQ("16 hours", Utf8(Utilities::GetDurationText(task)));
    task->m_durationUnit.SetValue(kDurationUnitDay);
    EXPECT_EQ("2 days", Utf8(Utilities::GetDurationText(task)));

    // A deadline alone; the year shows unless the visibility style hides it.
    task->m_deadlineDate.SetValue(CTime(2026, 3, 4, 12, 0, 0, -1));
    EXPECT_EQ("___ : 3/4/26", Utf8(Utilities::GetTaskDatesText(task)));
    m_document->GetDocumentGroupProperty()->GetVisibilityStyleProperty()->m_hideTaskInformationYear.SetValue(true);
    EXPECT_EQ("___ : 3/4", Utf8(Utilities::GetTaskDatesText(task)));

    // The tab and the "<" show the difference between the two texts: the resources text keeps them
    // as they are, while the tooltip, which has markup, turns the tab into four spaces and doubles
    // the "<".
    task->m_resources.SetValue(CString(u"Ann\tBob <lead>"));
    EXPECT_EQ("Resources: Ann\tBob <lead>", Utf8(Utilities::GetTaskResourcesText(task)));
    EXPECT_EQ("___ : 3/4\n2 days\nResources: Ann    Bob <<lead>", Utf8(Utilities::GetTaskTooltipText(task)));
    // A null deadline and a duration of 0 drop their lines from the tooltip altogether, with no
    // empty lines left behind.
    task->m_deadlineDate.SetNull();
    task->m_durationHours.SetValue(0);
    EXPECT_EQ("Resources: Ann    Bob <<lead>", Utf8(Utilities::GetTaskTooltipText(task)));
}

TEST_F(CktAppDataModelTopicTest, TooltipsDoNotAddToTheModel)
{
    // Reading the comments of a topic without any makes no comments element.
    EXPECT_EQ("", Utf8(Utilities::GetCommentsTooltipText(m_pTopic)));
    EXPECT_EQ("", Utf8(Utilities::GetCommentsPlainText(m_pTopic)));
    EXPECT_FALSE(m_pTopic->HasCommentsProperty());
}

TEST_F(CktAppDataModelTopicTest, CommentsTooltipStopsAfterTwoThousandCharacters)
{
    AddComment(u"Ann", CString(u"First <b> note"));
    AddComment(u"Bob", CString(u"Second\tnote  "));
    // The plain text joins the comments with a space, keeps the tab and drops the spaces at the
    // end. The tooltip adds a bold heading with author and date, and escapes "<" in the comment's
    // text but not in its own tags.
    EXPECT_EQ("First <b> note Second\tnote", Utf8(Utilities::GetCommentsPlainText(m_pTopic)));
    EXPECT_EQ("<b>Ann 3/4/26 </b>\nFirst <<b> note\n\n<b>Bob 3/4/26 </b>\nSecond    note",
              Utf8(Utilities::GetCommentsTooltipText(m_pTopic)));

    // Long comments: the text before the third is over 1999 characters, so it is cut off there.
    std::u16string words;
    // "word " has five characters, so the loop ends at exactly 1000.
    while (words.size() < 1000)
        words += u"word ";
    // The short comments would otherwise count towards the limit and come first in the tooltip.
    m_pTopic->GetCommentsProperty()->RemoveAllComments();
    AddComment(u"Ann", CString(words.c_str()));
    AddComment(u"Bob", CString(words.c_str()));
    AddComment(u"Cid", CString(u"never shown"));
    const std::string tooltip = Utf8(Utilities::GetCommentsTooltipText(m_pTopic));
    EXPECT_EQ("...", tooltip.substr(tooltip.size() - 3));
    EXPECT_EQ(std::string::npos, tooltip.find("Cid"));
    EXPECT_NE(std::string::npos, tooltip.find("Bob"));
}

TEST_F(CktAppDataModelTopicTest, VersionHintAndDisplayText)
{
    CktDocumentGroupProperty* group = m_document->GetDocumentGroupProperty();
    CktVersionProperty* version = group->GetVersionProperty();
    version->m_major.SetValue(7);
    // Without time stamps, or with stamps whose modification date is not set, the hint says "Not
    // saved".
    EXPECT_EQ("Not saved - Revision 7", Utf8(Utilities::GetVersionHintText(version, nullptr)));
    CktDateTimeStampsProperty* stamps = group->GetDateTimeStampsProperty();
    EXPECT_EQ("Not saved - Revision 7", Utf8(Utilities::GetVersionHintText(version, stamps)));
    stamps->m_lastModified.SetValue(CTime(2026, 3, 4, 12, 0, 0, -1));
    const std::string hint = Utf8(Utilities::GetVersionHintText(version, stamps));
    // The date itself is not compared, only what follows the first space. The check therefore
    // relies on a date text without spaces.
    EXPECT_EQ(" - Revision 7", hint.substr(hint.find(' ')));

    SetText(m_pTopic, u"Two\nlines");
    // The number selects the parts as bits: 2 is the topic's own text, 4 the text from the active
    // view, 6 both, and 0 gives nothing. The last argument joins the lines with a space.
    EXPECT_EQ("Two\nlines", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 2, false)));
    EXPECT_EQ("Two lines", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 2, true)));
    EXPECT_EQ("", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 0, false)));

    // The active view's text of the topic comes first.
    CktView view(m_document.get(), nullptr, 0);
    m_document->AddView(&view);
    // The view is added but not yet active, so asking for both parts still gives the topic's text
    // alone.
    EXPECT_EQ("Two\nlines", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 6, false)));
    m_document->SetActiveView(&view);
    view.GetTopicViewCache(m_pTopic)->SetText(CString(u"1.2"));
    EXPECT_EQ("1.2 Two lines", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 6, true)));
    EXPECT_EQ("1.2", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 4, false)));
    EXPECT_EQ("Two\nlines", Utf8(Utilities::GetTopicDisplayText(m_document.get(), m_pTopic, 2, false)));
    // The view is a local object and the document outlives it, so it has to be taken out before it
    // is destroyed.
    m_document->RemoveView(&view);
}

TEST_F(CktAppDataModelTopicTest, FormatsAreAppliedInGroupsOfEqualFormats)
{
    SetText(m_pTopic, u"abcd");
    CktCharFormatArray formats(true);
    // One format for each character of "abcd". They are four separate objects, so runs can be
    // formed only by comparing their values, not their addresses.
    for (int i = 0; i < 4; ++i) {
        auto* format = new CktCharFormat();
        format->m_bold = i < 2;
        format->m_size = 12.0f;
        format->m_name = CString(u"Arial");
        formats.Add(format);
    }
    Utilities::ApplyCharFormats(m_pTopic, formats);
    const std::string xml = Snapshot(m_document.get());
    // Two runs: bold over 0..1, not bold over 2..3.
    EXPECT_NE(std::string::npos, xml.find("From=\"0\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("From=\"2\"")) << xml;
    // A run starting at 1 would mean that the two equal bold formats were not joined.
    EXPECT_EQ(std::string::npos, xml.find("From=\"1\"")) << xml;
}

TEST_F(CktAppDataModelTopicTest, RtfIsInsertedWithItsFormatsAndPlainTextIsRefused)
{
    SetText(m_pTopic, u"ab");
    CktTextProperty* text = m_pTopic->GetTextProperty();
    // Taken before the refused insert, to show that a failed call leaves the whole document as it
    // was, not just the text.
    const std::string before = Snapshot(m_document.get());
    EXPECT_FALSE(Utilities::InsertRtfText(text, CString(u"plain {text}"), 1));
    EXPECT_EQ(before, Snapshot(m_document.get()));

    EXPECT_TRUE(Utilities::InsertRtfText(
        text, CString(u"{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}\\f0\\fs24 x\\b yz\\b0}"), 1));
    // The text goes in at position 1, between "a" and "b". The spaces after \fs24 and \b only end
    // those control words, so they do not appear in the result; \b makes "yz" bold.
    EXPECT_EQ("axyzb", Utf8(text->GetPlainText()));
    const std::string xml = Snapshot(m_document.get());
    EXPECT_NE(std::string::npos, xml.find("Bold=\"true\"")) << xml;
}

TEST_F(CktAppDataModelTopicTest, SpellingIgnoresRangesOfEditableTextOnly)
{
    SetText(m_pTopic, u"hello wrold");
    CktTextProperty* text = m_pTopic->GetTextProperty();
    // Both ends belong to the range: 6 to 10 is the word "wrold". The loop also tries 5 and 11,
    // the positions just outside.
    text->SetIgnoreSpelling(6, 10);
    for (uint32_t position : {5u, 6u, 10u, 11u})
        EXPECT_EQ(position >= 6 && position <= 10, Utilities::IsIgnoredForSpelling(m_pTopic, position, nullptr)) << position;
    EXPECT_TRUE(Utilities::IsTopicTextEditable(m_pTopic));
    text->m_readOnly.SetValue(true);
    EXPECT_FALSE(Utilities::IsTopicTextEditable(m_pTopic));
    // The range is still stored in a read-only text, but the topic query no longer reports it,
    // because it first requires text that can be edited.
    EXPECT_TRUE(Utilities::IsInIgnoreSpellingRange(text, 7));
    EXPECT_FALSE(Utilities::IsIgnoredForSpelling(m_pTopic, 7, nullptr));
}

}  // namespace AppDataModelUtilitiesTest
}  // namespace ThoughtLoomTest

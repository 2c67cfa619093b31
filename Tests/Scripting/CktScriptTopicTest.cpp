/*
 * Exercises the script wrapper of a single topic and the text object for its title, through
 * reading, writing, undo and deletion. A setting accepted by a wrapper with a topic goes straight
 * into the map as one undo step; without a topic it waits in a cache until SetTopic replays it in
 * order. Keys, kinds and codes are checked before that, so a refused value reaches neither the map
 * nor the cache. Title edits work on ranges counted in UTF-16 units and are refused as a whole if
 * any part is wrong. Snapshots of the map's XML show what changed and what did not.
 */
#include "CommandTestFixture.h"
#include "CktColorCommand.h"
#include "CktCommand.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktScriptText.h"
#include "CktScriptTopic.h"
#include "CktTextProperty.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class CktScriptTopicTest : public ThoughtLoomTest::CommandTestFixture {
protected:
    void SetUp() override
    {
        // The base has to run first: the lines below use the central topic it provides and add to
        // its document.
        CommandTestFixture::SetUp();
        m_pCentral = m_central;
        m_pTopic = Add(m_central, u"Topic");
    }
    CktScriptValue Get(CktScriptTopic& wrapper, const char* key)
    {
        CktScriptValue value;
        CktScriptReply reply;
        EXPECT_TRUE(wrapper.GetProperty(key, &value, &reply)) << key << ": " << reply.GetErrorText();
        return value;
    }
    CktTopic* m_pCentral = nullptr;
    CktTopic* m_pTopic = nullptr;
};

TEST_F(CktScriptTopicTest, EachSettingIsOneUndoableStep)
{
    CktScriptTopic wrapper(m_pTopic);
    const std::string before = Xml();
    CktScriptReply reply;
    ASSERT_TRUE(wrapper.SetProperty("leftMargin", 7.5f, &reply));
    EXPECT_EQ(std::get<float>(Get(wrapper, "leftMargin")), 7.5f);
    // A snapshot between the two settings. The first Undo has to stop here, which shows that the
    // settings weren't merged into one step.
    const std::string afterMargin = Xml();
    ASSERT_TRUE(wrapper.SetProperty("collapsed", true, &reply));
    EXPECT_TRUE(std::get<bool>(Get(wrapper, "collapsed")));
    Undo();
    EXPECT_FALSE(std::get<bool>(Get(wrapper, "collapsed")));
    EXPECT_EQ(Xml(), afterMargin);
    Undo();
    EXPECT_EQ(Xml(), before);
    EXPECT_FALSE(reply.HasError());
}

TEST_F(CktScriptTopicTest, TextAlignmentNumbersMapBothWays)
{
    CktScriptTopic wrapper(m_pTopic);
    struct Case {
        int32_t written;
        int32_t read;
    };
    // Numbers outside the known ones are accepted and become 0, as 7 and -3 do. This differs from
    // enumerator codes, where an unknown one is an error.
    for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{0, 0}, Case{7, 0}, Case{-3, 0}}) {
        CktScriptReply reply;
        ASSERT_TRUE(wrapper.SetProperty("textAlignment", c.written, &reply));
        EXPECT_EQ(std::get<int32_t>(Get(wrapper, "textAlignment")), c.read) << c.written;
    }
}

TEST_F(CktScriptTopicTest, CentralTopicRefusesCollapsing)
{
    CktScriptTopic central(m_pCentral);
    CktScriptReply reply;
    EXPECT_FALSE(central.SetProperty("collapsed", true, &reply));
    EXPECT_EQ(reply.GetErrorNumber(), -1703);
    EXPECT_EQ(reply.GetErrorText(), "The central topic can not be collapsed");
    // The refused setting must not have reached the topic either.
    EXPECT_FALSE(std::get<bool>(Get(central, "collapsed")));
    EXPECT_TRUE(std::get<bool>(Get(central, "isCentralTopic")));
}

TEST_F(CktScriptTopicTest, ColoursReadAutoNoneOrComponents)
{
    CktScriptTopic wrapper(m_pTopic);
    // A topic that was given no colour of its own answers Auto instead of the colour it is drawn
    // with.
    EXPECT_EQ(std::get<SktScriptCode>(Get(wrapper, "fillColor")).m_code, CktScripting::kAuto);
    {
        CktColorCommand command(m_document.get(), m_pTopic);
        // With an alpha of zero the colour reads as None, whatever red, green and blue hold.
        command.SetFillColor(0x00123456u);
        command.SetLineColor(0xFF336699u);
        CktCommand::ProcessInDocument(&command);
    }
    EXPECT_EQ(std::get<SktScriptCode>(Get(wrapper, "fillColor")).m_code, CktScripting::kNone);
    // The stored number is laid out as alpha, red, green, blue. In 0xFF336699 alpha is 255, which
    // gives 1.0, red is 51 of 255, or 0.2, and blue is 153 of 255, or 0.6.
    const SktScriptColor line = std::get<SktScriptColor>(Get(wrapper, "lineColor"));
    EXPECT_EQ(line.m_red, 0x33 / 255.0f);
    EXPECT_EQ(line.m_blue, 0x99 / 255.0f);
    EXPECT_EQ(line.m_alpha, 1.0f);
}

TEST_F(CktScriptTopicTest, SettingsBeforeTheTopicWaitAndApplyInOrder)
{
    CktScriptTopic wrapper;
    CktScriptReply reply;
    ASSERT_TRUE(wrapper.SetProperty("leftMargin", 3.0f, &reply));
    ASSERT_TRUE(wrapper.SetProperty("textAlignment", 2, &reply));
    // The same key again, now as a whole number. It is queued as a third entry and does not
    // overwrite the first, which is why the count below is 3 and not 2.
    ASSERT_TRUE(wrapper.SetProperty("leftMargin", 9, &reply));
    // Refused at once, not cached: an unknown key and a value of the wrong kind.
    EXPECT_FALSE(wrapper.SetProperty("colour", 1, &reply));
    EXPECT_FALSE(wrapper.SetProperty("topMargin", std::string("wide"), &reply));
    EXPECT_EQ(reply.GetErrorNumber(), -1700);
    EXPECT_EQ(wrapper.GetCachedCount(), 3u);
    const std::string before = Xml();

    // A separate reply, because the other one still carries the refusal from above.
    CktScriptReply attachReply;
    wrapper.SetTopic(m_pTopic, &attachReply);
    EXPECT_FALSE(attachReply.HasError());
    EXPECT_EQ(wrapper.GetCachedCount(), 0u);
    // Both margins are applied, 3 and then 9, so the later one wins. Replaying in another order
    // would leave 3.
    EXPECT_EQ(std::get<float>(Get(wrapper, "leftMargin")), 9.0f);
    EXPECT_EQ(std::get<int32_t>(Get(wrapper, "textAlignment")), 2);
    // Each cached entry became a step of its own, the repeated margin included, so it takes three
    // undos to get back.
    for (int step = 0; step < 3; ++step) {
        Undo();
    }
    EXPECT_EQ(Xml(), before);
}

TEST_F(CktScriptTopicTest, DeletedTopicAnswersAnErrorNotAFreedObject)
{
    CktScriptTopic wrapper(m_pTopic);
    wrapper.DeleteModelObject();
    CktScriptValue value;
    CktScriptReply reply;
    EXPECT_FALSE(wrapper.GetProperty("leftMargin", &value, &reply));
    EXPECT_EQ(reply.GetErrorNumber(), -1728);
    EXPECT_EQ(reply.GetErrorText(), "The object no longer exists");
    // "name" still succeeds after the deletion and answers no value, while "leftMargin" above is
    // an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(wrapper, "name")));
    // A deleted wrapper refuses settings instead of keeping them for later.
    CktScriptReply setReply;
    EXPECT_FALSE(wrapper.SetProperty("leftMargin", 1.0f, &setReply));
    EXPECT_EQ(setReply.GetErrorNumber(), -1728);
    EXPECT_EQ(wrapper.GetCachedCount(), 0u);
}

TEST_F(CktScriptTopicTest, TitleTextWritesEachEditIntoTheTopicAsOneStep)
{
    CktScriptTopic wrapper(m_pTopic);
    EXPECT_EQ(std::get<std::string>(Get(wrapper, "title")), "Topic");
    const std::string before = Xml();
    // Made from a topic alone, the text stands for its title, and its edits are written back into
    // that topic.
    CktScriptText title(m_pTopic);
    EXPECT_STREQ(title.GetKey(), "title");
    CktScriptReply reply;
    // A length of zero replaces nothing, so this inserts at the start and "Topic" becomes "Big
    // Topic".
    ASSERT_TRUE(title.ReplaceCharacters(0, 0, "Big ", &reply));
    ASSERT_TRUE(title.SetAttributes(0, 3, {{"bold", true}, {"size", 20.0f}, {"color", SktScriptColor{1, 0, 0, 1}}}, &reply))
        << reply.GetErrorText();
    EXPECT_EQ(m_pTopic->GetTextProperty()->GetPlainText().GetUTF8(), "Big Topic");
    EXPECT_EQ(m_pTopic->GetTextProperty()->GetFontColor(0, 3), 0xFFFF0000u);
    EXPECT_TRUE(m_pTopic->GetTextProperty()->IsFontBold(0, 3));
    // The text property takes a start and an end, so 4 to 9 is the word "Topic". The script text
    // takes a start and a length instead; the two only look alike for ranges that begin at 0.
    EXPECT_FALSE(m_pTopic->GetTextProperty()->IsFontBold(4, 9));
    CktScriptRecord attributes;
    ASSERT_TRUE(title.GetAttributes(1, &attributes, &reply));
    // The record comes back in the reader's order, not in the order written: size was given second
    // and stands at index 1, and the bool is expected at index 2 although it was given first.
    EXPECT_EQ(attributes[1].first, "size");
    EXPECT_EQ(std::get<float>(attributes[1].second), 20.0f);
    EXPECT_TRUE(std::get<bool>(attributes[2].second));
    // One undo removes bold, size and colour together and leaves the inserted word, so the call
    // with three attributes was a single step.
    Undo();
    EXPECT_EQ(m_pTopic->GetTextProperty()->GetPlainText().GetUTF8(), "Big Topic");
    EXPECT_FALSE(m_pTopic->GetTextProperty()->IsFontBold(0, 3));
    Undo();
    EXPECT_EQ(Xml(), before);

    // Refused before anything changes: a range past the end, an unknown format, a wrong value.
    const struct {
        // Counted against "Topic", which has five units after the undos: 4 and 2 would end at 6.
        uint32_t start, length;
        CktScriptRecord record;
        int32_t error;
    } refused[] = {
        {4, 2, {{"bold", true}}, -1719},
        {0, 1, {{"bold", true}, {"blink", true}}, -10000},
        {0, 1, {{"size", std::string("big")}}, -1700},
        {0, 1, {{"size", -3.0f}}, -1700},
        // Colour components beyond 0..1 would wrap into another colour.
        {0, 1, {{"color", SktScriptColor{1.5f, 0, 0, 1}}}, -1700},
        {0, 1, {{"color", SktScriptColor{0, -0.25f, 0, 1}}}, -1700},
        {0, 1, {{"color", SktScriptColor{0, 0, 0, 2}}}, -1700},
        {0, 1, {{"color", SktScriptColor{0, 0, std::nanf(""), 1}}}, -1700},
        {0, 1, {{"color", std::string("red")}}, -1700},
    };
    CktScriptText fresh(m_pTopic);
    // The row with "blink" also holds a valid "bold". The record is checked in full before any of
    // it is applied, so the XML comparison below would show a bold that slipped through.
    for (const auto& bad : refused) {
        CktScriptReply error;
        EXPECT_FALSE(fresh.SetAttributes(bad.start, bad.length, bad.record, &error));
        EXPECT_EQ(error.GetErrorNumber(), bad.error);
    }
    CktScriptReply error;
    // Position 5 is the end of the text, so there is no character left to replace.
    EXPECT_FALSE(fresh.ReplaceCharacters(5, 1, "x", &error));
    EXPECT_EQ(Xml(), before);

    // A topic without text and a free text leave the map alone.
    CktTopic* empty = Add(m_central, u"");
    CktScriptTopic emptyWrapper(empty);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Get(emptyWrapper, "title")));
    const std::string withEmpty = Xml();
    CktScriptText emptyTitle(empty);
    // The call succeeds on the text object, but a topic without text has no title for it to write
    // to, so the map stays the same.
    EXPECT_TRUE(emptyTitle.ReplaceCharacters(0, 0, "New", &reply));
    // Given a string of its own, the text isn't tied to the title: its key is "text" and edits
    // stay inside the object.
    CktScriptText free(m_pTopic, "loose");
    EXPECT_STREQ(free.GetKey(), "text");
    EXPECT_TRUE(free.ReplaceCharacters(0, 5, "kept", &reply));
    EXPECT_EQ(free.GetString(), "kept");
    EXPECT_EQ(Xml(), withEmpty);
}

TEST_F(CktScriptTopicTest, ARangeThatSplitsACharacterOfTwoUnitsIsRefused)
{
    // "a", U+1F600 (two UTF-16 units), "b".
    CktTopic* topic = Add(m_central, u"a\U0001F600b");
    const std::string before = Xml();
    CktScriptText title(topic);
    // "a" is unit 0, the pair takes units 1 and 2, and "b" is unit 3. The first two ranges start
    // between the halves and the last two end there. Even the empty range at 2 is refused, as
    // inserting there would part the pair.
    const struct {
        uint32_t start, length;
    } splitting[] = {{2, 0}, {2, 1}, {0, 2}, {1, 1}};
    for (const auto& range : splitting) {
        CktScriptReply reply;
        EXPECT_FALSE(title.ReplaceCharacters(range.start, range.length, "x", &reply)) << range.start << "+" << range.length;
        EXPECT_EQ(reply.GetErrorNumber(), -1719);
        // The number is the same -1719 that a range past the end gives, so only the error kind
        // tells the two apart.
        EXPECT_EQ(reply.GetError(), EktScriptError::InsideCharacter);
        CktScriptReply format;
        EXPECT_FALSE(title.SetAttributes(range.start, range.length, {{"bold", true}}, &format));
        EXPECT_EQ(format.GetError(), EktScriptError::InsideCharacter);
    }
    EXPECT_EQ(Xml(), before);
    // The whole pair, and the places around it, are characters.
    CktScriptReply reply;
    EXPECT_TRUE(title.SetAttributes(1, 2, {{"bold", true}}, &reply)) << reply.GetErrorText();
    // The replacement is three bytes of UTF-8 but a single UTF-16 unit, so the text shrinks from
    // four units to three.
    EXPECT_TRUE(title.ReplaceCharacters(1, 2, "\xE2\x98\xBA", &reply)) << reply.GetErrorText();
    // The literal is split because the "b" would otherwise be read as one more hex digit of the
    // escape before it.
    EXPECT_EQ(topic->GetTextProperty()->GetPlainText().GetUTF8(), "a\xE2\x98\xBA" "b");
}

TEST_F(CktScriptTopicTest, AnEnumeratorThePropertyDoesNotTakeIsRefused)
{
    CktScriptTopic wrapper(m_pTopic);
    const std::string before = Xml();
    // Covers an unknown word, numbers just outside the range, the prefix of another property, and
    // a letter where the digit belongs.
    for (const char* code : {"zzzz", "tCp0", "tCp6", "Dp03", "tCpx"}) {
        CktScriptReply reply;
        EXPECT_FALSE(wrapper.SetProperty("textCapitalization", std::string(code), &reply)) << code;
        EXPECT_EQ(reply.GetError(), EktScriptError::UnknownValue) << code;
        EXPECT_EQ(reply.GetErrorText(), "The value given to \"textCapitalization\" is not one it takes");
    }
    for (const char* code : {"tVa1", "tVa5", "tHa9"}) {
        CktScriptReply reply;
        // The second letter picks the property, so each code is tried on the key its prefix
        // belongs to and fails because of its number alone.
        const std::string key = code[1] == 'V' ? "topicVerticalAlignment" : "topicHorizontalAlignment";
        EXPECT_FALSE(wrapper.SetProperty(key, std::string(code), &reply)) << code;
        EXPECT_EQ(reply.GetErrorNumber(), -1703) << code;
    }
    // Not waiting in the cache of a wrapper without its topic either.
    CktScriptTopic waiting;
    CktScriptReply reply;
    EXPECT_FALSE(waiting.SetProperty("textCapitalization", std::string("zzzz"), &reply));
    EXPECT_EQ(waiting.GetCachedCount(), 0u);
    EXPECT_EQ(Xml(), before);
    // A valid code still goes through, so the refusals above came from the codes and not from the
    // property.
    EXPECT_TRUE(wrapper.SetProperty("textCapitalization", std::string("tCp5"), &reply)) << reply.GetErrorText();
}

TEST_F(CktScriptTopicTest, DeletingTheCentralTopicIsAnErrorAndKeepsTheWrapperOnIt)
{
    CktScriptTopic central(m_pCentral);
    const std::string before = Xml();
    CktScriptReply reply;
    EXPECT_FALSE(central.DeleteModelObject(&reply));
    EXPECT_EQ(reply.GetErrorNumber(), 6);
    EXPECT_EQ(reply.GetErrorText(), "The central topic cannot be deleted");
    // A refused deletion must not detach the wrapper. It still points at the topic and doesn't
    // count as deleted, so a script can go on using it.
    EXPECT_EQ(central.GetTopic(), m_pCentral);
    EXPECT_FALSE(central.WasDeleted());
    EXPECT_EQ(Xml(), before);
    // The same call on an ordinary topic succeeds, so the refusal depends on the topic being the
    // central one.
    CktScriptTopic topic(m_pTopic);
    CktScriptReply deleted;
    EXPECT_TRUE(topic.DeleteModelObject(&deleted));
    EXPECT_FALSE(deleted.HasError());
}

}  // namespace

/*
 * Checks how a document answers scripting calls: walking its topics in order, finding them by
 * index or unique id, and reading its descriptive texts. Each test changes the document through
 * the fixture or a command, then wraps it in a CktScriptDocument and compares the answers. A
 * failed lookup gives a null topic, with an error in the reply when it was by id, while a text
 * that is not set succeeds with an empty value.
 */
#include "CommandTestFixture.h"
#include "CktDocument.h"
#include "CktDocumentPropertyCommand.h"
#include "CktMap.h"
#include "CktScriptDocument.h"
#include "CktScriptTopic.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

namespace {

class CktScriptDocumentTest : public ThoughtLoomTest::CommandTestFixture {};

TEST_F(CktScriptDocumentTest, TopicsByIndexFollowTheWalkAndEndCleanly)
{
    CktTopic* a = Add(m_central, u"A");
    CktTopic* a1 = Add(a, u"A1");
    CktTopic* b = Add(m_central, u"B");
    const CktScriptDocument scripting(m_document.get());
    EXPECT_EQ(scripting.GetCentralTopic(), m_central);
    const std::vector<CktTopic*> topics = scripting.GetTopics();
    // The walk goes depth first, so A1 comes straight after its parent A and before A's sibling B.
    ASSERT_EQ(topics, (std::vector<CktTopic*>{m_central, a, a1, b}));
    EXPECT_EQ(scripting.GetTopicAtIndex(0), m_central);
    EXPECT_EQ(scripting.GetTopicAtIndex(3), b);
    // The low 32 bits of 1 << 40 are zero, so an index cut to 32 bits would wrongly find the
    // central topic.
    for (int64_t bad : {int64_t{4}, int64_t{-1}, int64_t{1} << 40}) {
        EXPECT_EQ(scripting.GetTopicAtIndex(bad), nullptr) << bad;
    }
    EXPECT_EQ(scripting.GetDocumentType(), CktScripting::MakeCode("TLap"));
}

TEST_F(CktScriptDocumentTest, LookupByUniqueIdAnswersTopicsOnly)
{
    CktTopic* a = Add(m_central, u"A");
    const CktScriptDocument scripting(m_document.get());
    CktScriptReply reply;
    const std::string id = CktScriptTopic(a).GetUniqueId();
    EXPECT_EQ(scripting.GetTopicWithUniqueId(id, &reply), a);
    EXPECT_FALSE(reply.HasError());

    const std::string mapId = CktScripting::UniqueIdText(m_document->GetMap()->GetObjectId());
    // The map's id belongs to a real object of this document, yet it must fail like the others
    // because that object is not a topic.
    for (const std::string& bad : {std::string("nonsense"), std::string("00000000-0000-0000-0000-000000000000"), mapId}) {
        CktScriptReply failed;
        EXPECT_EQ(scripting.GetTopicWithUniqueId(bad, &failed), nullptr) << bad;
        EXPECT_EQ(failed.GetErrorNumber(), -1728);
        EXPECT_EQ(failed.GetErrorText(), "The topic with id \"" + bad + "\" does not exist");
    }
}

TEST_F(CktScriptDocumentTest, DescriptiveTextsAnswerNoValueWhenEmpty)
{
    {
        CktDocumentPropertyCommand properties(m_document.get(), true);
        properties.m_authorName = CString(u"Ann Lee");
        properties.m_subject = CString(u"Plans");
        properties.m_hyperlinkBase = CString(u"https://example.com/base/");
        properties.m_includePreview = true;
        CktCommand::Process(&properties);
    }
    const CktScriptDocument scripting(m_document.get());
    // Null for no value.
    const std::pair<const char*, const char*> expected[] = {
        {"Author", "Ann Lee"}, {"Subject", "Plans"}, {"UrlBase", "https://example.com/base/"},
        {"EmailAddress", nullptr}, {"Comments", nullptr}, {"Category", nullptr}, {"Keywords", nullptr}, {"ManagerName", nullptr}, {"Company", nullptr},
    };
    for (const auto& [key, text] : expected) {
        // Starts as text, so the empty value expected below can only come from the call.
        CktScriptValue read = std::string("unread");
        EXPECT_TRUE(scripting.GetDescriptionText(key, &read)) << key;
        if (text == nullptr) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(read)) << key;
        } else {
            EXPECT_EQ(std::get<std::string>(read), text) << key;
        }
    }
    CktScriptValue other;
    // An unknown key returns false, unlike a known key without text, which returns true.
    EXPECT_FALSE(scripting.GetDescriptionText("Title", &other));
    EXPECT_TRUE(scripting.StoresPreviewImage());
}

}  // namespace

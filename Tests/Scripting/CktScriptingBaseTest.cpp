/*
 * Checks the scripting helpers first, then wrappers that act on a live document. The enumerator,
 * code, id, colour and reply cases are plain calls with no document. The wrapper cases use
 * CktTestScriptObject, whose SetProperty either caches a setting or logs it in m_applied,
 * depending on IsInMap, so a test can see what reached the object and in which order. The last
 * case needs the command fixture, because it deletes a topic and then undoes that.
 */
#include "ApplicationTestSupport.h"
#include "CommandTestFixture.h"
#include "CktColorUtilities.h"
#include "CktCommandProcessor.h"
#include "CktDocument.h"
#include "CktId.h"
#include "CktScriptObject.h"
#include "CktScriptingBase.h"
#include "CktTopic.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CktScripting::MakeCode;

TEST(CktScriptingEnumerators, ProgramValuesBecomeEnumeratorsAndBack)
{
    struct Case {
        uint32_t prefix;
        int32_t value;
        int32_t lower;
        uint32_t enumerator;
    };
    // The ordinal is value - lower + 1, written into the prefix's trailing spaces and padded with
    // zeros. "Ts  " with value 3 and lower 1 gives ordinal 3 and "Ts03"; "tC  " with value 9 and
    // lower 0 gives ordinal 10 and "tC10".
    const Case cases[] = {
        {MakeCode("Ts  "), 3, 1, MakeCode("Ts03")},  {MakeCode("tVa "), 1, 0, MakeCode("tVa2")},
        {MakeCode("tCp "), 5, 1, MakeCode("tCp5")},  {MakeCode("Dp  "), 7, 1, MakeCode("Dp07")},
        {MakeCode("tHa "), 3, 0, MakeCode("tHa4")},  {MakeCode("Bs  "), 11, 1, MakeCode("Bs11")},
        {MakeCode("tC  "), 9, 0, MakeCode("tC10")},  {MakeCode("TDu "), 4, 1, MakeCode("TDu4")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CktScripting::CodeText(c.enumerator));
        EXPECT_EQ(CktScripting::EnumFromValue(c.prefix, c.value, c.lower), c.enumerator);
        // The way back is ordinal + lower - 1: "tC10" with lower 0 reads as 9.
        EXPECT_EQ(CktScripting::ValueFromEnum(c.prefix, c.enumerator, c.lower), c.value);
    }
}

TEST(CktScriptingEnumerators, DigitsBeyondThePrefixSpacesAreDropped)
{
    // Ordinal 12 in one place keeps its units digit.
    EXPECT_EQ(CktScripting::EnumFromValue(MakeCode("tCp "), 12, 1), MakeCode("tCp2"));
    // A prefix without spaces is itself and reads back as lower - 1.
    EXPECT_EQ(CktScripting::EnumFromValue(MakeCode("Auto"), 5, 1), MakeCode("Auto"));
    // With no spaces there are no digit places to read, so the 05 is ignored and the ordinal is 0:
    // 0 + 1 - 1 = 0.
    EXPECT_EQ(CktScripting::ValueFromEnum(MakeCode("Auto"), MakeCode("Ts05"), 1), 0);
    // The enumerator's other characters are not compared with the prefix.
    EXPECT_EQ(CktScripting::ValueFromEnum(MakeCode("Ts  "), MakeCode("Xy07"), 1), 7);
    // A value below the lower bound gives zero digits instead of garbage.
    EXPECT_EQ(CktScripting::EnumFromValue(MakeCode("Ts  "), -5, 1), MakeCode("Ts00"));
}

TEST(CktScriptingCodes, TextsOfFourCharactersOnly)
{
    uint32_t code = 0;
    EXPECT_TRUE(CktScripting::ParseCode("Auto", &code));
    EXPECT_EQ(code, CktScripting::kAuto);
    EXPECT_EQ(CktScripting::CodeText(CktScripting::kNone), "None");
    // Lengths 0, 3 and 5: a short text is not padded and a long one is not cut.
    for (const char* bad : {"", "Aut", "Autos"}) {
        EXPECT_FALSE(CktScripting::ParseCode(bad, &code)) << bad;
    }
}

TEST(CktScriptingUniqueId, TextIsUpperCaseGroupsAndParsesBack)
{
    CktId id;
    for (size_t index = 0; index < CktId::ByteCount; ++index) {
        // Gives the bytes 0x0A, 0x1A up to 0xFA. They all differ, so a swapped pair would show in
        // the text, and each has a letter digit, so letter case matters throughout.
        id.GetBytes()[index] = static_cast<unsigned char>(0x10 * index + 0x0A);
    }
    const std::string text = CktScripting::UniqueIdText(id);
    EXPECT_EQ(text, "0A1A2A3A-4A5A-6A7A-8A9A-AABACADAEAFA");
    CktId parsed;
    ASSERT_TRUE(CktScripting::ParseUniqueIdText(text, &parsed));
    EXPECT_EQ(parsed, id);
    std::string lower = text;
    for (char& c : lower) {
        // The cast to unsigned char is required: tolower is undefined for negative char values
        // other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_TRUE(CktScripting::ParseUniqueIdText(lower, &parsed));
    EXPECT_EQ(parsed, id);
}

TEST(CktScriptingUniqueId, MalformedTextsAreRefused)
{
    CktId id;
    // In order: empty, one digit short, one digit too many, a plus for a hyphen, a digit that is
    // not hexadecimal, and a brace in place of the first digit. The last three keep the right
    // length, so a length check alone would accept them.
    for (const char* bad : {"", "0A1A2A3A-4A5A-6A7A-8A9A-AABACADAEAF", "0A1A2A3A-4A5A-6A7A-8A9A-AABACADAEAFAB",
                            "0A1A2A3A+4A5A-6A7A-8A9A-AABACADAEAFA", "0A1A2A3A-4A5A-6A7A-8A9A-AABACADAEAFG",
                            "{A1A2A3A-4A5A-6A7A-8A9A-AABACADAEAFA"}) {
        EXPECT_FALSE(CktScripting::ParseUniqueIdText(bad, &id)) << bad;
    }
}

TEST(CktColorUtilities, ComponentsOfAPackedColour)
{
    // The bytes from the top are alpha, red, green and blue.
    const uint32_t packed = 0xFF336699u;
    EXPECT_EQ(CktColorUtilities::GetAlphaComponent(packed), 1.0f);
    // The comparison is exact, so the getter has to give the same float as byte / 255.0f, without
    // a rounding difference.
    EXPECT_EQ(CktColorUtilities::GetRedComponent(packed), 0x33 / 255.0f);
    EXPECT_EQ(CktColorUtilities::GetGreenComponent(packed), 0x66 / 255.0f);
    EXPECT_EQ(CktColorUtilities::GetBlueComponent(packed), 0x99 / 255.0f);
    EXPECT_EQ(CktColorUtilities::GetAlphaComponent(0x00FFFFFFu), 0.0f);
}

TEST(CktColorUtilities, PackingTruncates)
{
    struct Case {
        float red, green, blue, alpha;
        uint32_t packed;
    };
    // Each component is multiplied by 255 and cut to a whole number: 0.2 gives 51 (0x33), and an
    // alpha of 0.5 gives 127 (0x7F).
    const Case cases[] = {
        {1.0f, 0.5f, 0.0f, 1.0f, 0xFFFF7F00u},      // 127.5 truncates to 127
        {0.999f, 0.0f, 0.0f, 1.0f, 0xFFFE0000u},    // 254.7 truncates to 254
        {0.0f, 0.0f, 0.0f, 0.0f, 0x00000000u},
        {0.2f, 0.4f, 0.6f, 0.5f, 0x7F336699u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CktColorUtilities::PackedColorFromComponents(c.red, c.green, c.blue, c.alpha), c.packed)
            << std::hex << c.packed;
    }
}

TEST(CktColorUtilities, EveryByteSurvivesUnpackThenPack)
{
    for (uint32_t byte = 0; byte < 256; ++byte) {
        // Takes every channel through all 256 values; 7 is odd, so byte * 7 repeats none of them.
        // Byte 1 gives 0x01FE0107.
        const uint32_t packed = (byte << 24) | ((255 - byte) << 16) | (byte << 8) | ((byte * 7) & 0xFF);
        // Because packing truncates, a component that came out slightly below its whole number
        // would lose one here.
        const uint32_t again = CktColorUtilities::PackedColorFromComponents(
            CktColorUtilities::GetRedComponent(packed), CktColorUtilities::GetGreenComponent(packed),
            CktColorUtilities::GetBlueComponent(packed), CktColorUtilities::GetAlphaComponent(packed));
        ASSERT_EQ(again, packed) << std::hex << packed;
    }
}

TEST(CktScriptReply, CatalogueCodesAndFormattedTexts)
{
    CktScriptReply reply;
    EXPECT_FALSE(reply.HasError());
    reply.SetError(EktScriptError::NoTopicWithId, std::string("ABC"));
    EXPECT_TRUE(reply.HasError());
    EXPECT_EQ(reply.GetErrorNumber(), -1728);
    EXPECT_EQ(reply.GetErrorText(), "The topic with id \"ABC\" does not exist");
    reply.SetError(EktScriptError::PercentageOutOfRange, std::string("0"), std::string("100"));
    EXPECT_EQ(reply.GetErrorNumber(), -1703);
    EXPECT_EQ(reply.GetErrorText(), "requires a number between 0 and 100, or none");
    // Shares its number with the percentage error above, so only the text tells the two apart.
    reply.SetError(EktScriptError::CentralTopicNotCollapsible);
    EXPECT_EQ(reply.GetErrorNumber(), -1703);
    EXPECT_EQ(reply.GetErrorText(), "The central topic can not be collapsed");
    reply.Clear();
    EXPECT_FALSE(reply.HasError());
    // A long argument is quoted by its start, never whole, and cut between characters.
    reply.SetError(EktScriptError::NoTopicWithId, std::string(63, 'x') + "\xC3\xA9" + std::string(100000, 'y'));
    // The two-byte character occupies bytes 64 and 65. A cut after 64 bytes would split it, so it
    // is dropped whole and 63 characters remain.
    EXPECT_EQ(reply.GetErrorText(), "The topic with id \"" + std::string(63, 'x') + "...\" does not exist");
    // Exactly 64 bytes still fit and get no dots.
    reply.SetError(EktScriptError::UnknownProperty, std::string(64, 'k'));
    EXPECT_EQ(reply.GetErrorText(), "The object has no property \"" + std::string(64, 'k') + "\"");
}

// A wrapper with two properties: "width" (float, deferred) and "flag" (bool, deferred); other
// keys are refused.
class CktTestScriptObject : public CktScriptObject {
public:
    CktDataModelObject* GetModelObject() const override { return m_pObject; }
    const char* GetKindName() const override { return "test"; }
    bool GetProperty(const std::string&, CktScriptValue*, CktScriptReply* reply) override
    {
        reply->SetError(EktScriptError::UnknownProperty);
        return false;
    }
    bool SetProperty(const std::string& key, const CktScriptValue& value, CktScriptReply* reply) override
    {
        // Checked before the map test, so an unknown key is refused at once and never enters the
        // cache.
        if (key != "width" && key != "flag") {
            reply->SetError(EktScriptError::UnknownProperty, key);
            return false;
        }
        if (!IsInMap()) {
            CacheSetting(key, value);
            return true;
        }
        m_applied.emplace_back(key, value);
        return true;
    }
    void Attach(CktDataModelObject* object, CktScriptReply* reply)
    {
        // The object must be set before the replay: ApplyCache goes back through SetProperty,
        // which would only cache the settings again while the wrapper is not in a map.
        m_pObject = object;
        ApplyCache(reply);
    }
    // Not owned. Tests may set it directly to put the wrapper in a map without a replay.
    CktDataModelObject* m_pObject = nullptr;
    CktScriptRecord m_applied;

protected:
    // Drops the pointer, so the wrapper counts as outside a map instead of pointing to a deleted
    // object.
    void ModelObjectDeleted() override { m_pObject = nullptr; }
};

TEST(CktScriptObjectCache, DeferredSettingsReplayInOrderOnAttach)
{
    // Declared before the wrapper, so it is destroyed after it and the topic outlives the pointer
    // to it.
    std::unique_ptr<CktDocument> document(ThoughtLoomTest::MakeMapDocument());
    CktTestScriptObject wrapper;
    CktScriptReply reply;
    EXPECT_TRUE(wrapper.SetProperty("width", 2.0f, &reply));
    EXPECT_TRUE(wrapper.SetProperty("flag", true, &reply));
    // A repeated key is added to the cache and does not replace the earlier entry, hence the count
    // of 3.
    EXPECT_TRUE(wrapper.SetProperty("width", 5.0f, &reply));
    EXPECT_EQ(wrapper.GetCachedCount(), 3u);
    EXPECT_TRUE(wrapper.m_applied.empty());

    wrapper.Attach(ThoughtLoomTest::CentralTopic(document.get()), &reply);
    ASSERT_EQ(wrapper.m_applied.size(), 3u);
    EXPECT_EQ(wrapper.m_applied[0].first, "width");
    EXPECT_EQ(std::get<float>(wrapper.m_applied[0].second), 2.0f);
    EXPECT_EQ(std::get<bool>(wrapper.m_applied[1].second), true);
    // The later value is replayed last, so it remains.
    EXPECT_EQ(std::get<float>(wrapper.m_applied[2].second), 5.0f);
    EXPECT_EQ(wrapper.GetCachedCount(), 0u);
    EXPECT_FALSE(reply.HasError());
}

TEST(CktScriptObjectRecords, FirstRefusedKeyStopsWithErrorSix)
{
    std::unique_ptr<CktDocument> document(ThoughtLoomTest::MakeMapDocument());
    CktTestScriptObject wrapper;
    wrapper.m_pObject = ThoughtLoomTest::CentralTopic(document.get());
    CktScriptReply reply;
    // "width" is applied, "colour" is refused, and "flag" is never tried although it is a known
    // key. What was applied before the refusal stays.
    wrapper.ApplyPropertiesFromCommand({{"width", 3.0f}, {"colour", std::string("red")}, {"flag", false}}, &reply);
    ASSERT_EQ(wrapper.m_applied.size(), 1u);
    EXPECT_EQ(wrapper.m_applied[0].first, "width");
    // The caller gets this general error, not the UnknownProperty that SetProperty reports for the
    // key.
    EXPECT_EQ(reply.GetErrorNumber(), 6);
    EXPECT_EQ(reply.GetErrorText(), "Some of the properties specified could not be applied to the object");

    CktTestScriptObject quiet;
    quiet.m_pObject = wrapper.m_pObject;
    // This variant takes no reply, so the refusal of "nothing" goes unreported and "flag" stays
    // applied.
    quiet.ApplyProperties({{"flag", true}, {"nothing", 1}});
    EXPECT_EQ(quiet.m_applied.size(), 1u);
}

TEST(CktScriptObjectIdentity, UniqueIdFindsTheObjectAndWrappersCompareByObject)
{
    std::unique_ptr<CktDocument> document(ThoughtLoomTest::MakeMapDocument());
    CktTopic* topic = ThoughtLoomTest::AddSubTopic(document.get());
    CktTestScriptObject first;
    CktTestScriptObject second;
    first.m_pObject = topic;
    second.m_pObject = topic;
    EXPECT_EQ(first.GetDocument(), document.get());
    CktId id;
    ASSERT_TRUE(CktScripting::ParseUniqueIdText(first.GetUniqueId(), &id));
    EXPECT_EQ(document->FindDataModelObjectById(id), topic);
    EXPECT_TRUE(first.IsScriptingEqualTo(second));
    second.m_pObject = ThoughtLoomTest::CentralTopic(document.get());
    EXPECT_FALSE(first.IsScriptingEqualTo(second));

    // Not in a map: no document, no id, and equal only to itself.
    CktTestScriptObject loose;
    CktTestScriptObject other;
    EXPECT_EQ(loose.GetDocument(), nullptr);
    EXPECT_EQ(loose.GetUniqueId(), "");
    // Two wrappers without an object both hold null, so comparing objects alone would make them
    // equal.
    EXPECT_TRUE(loose.IsScriptingEqualTo(loose));
    EXPECT_FALSE(loose.IsScriptingEqualTo(other));
}

class CktScriptObjectDelete : public ThoughtLoomTest::CommandTestFixture {};

TEST_F(CktScriptObjectDelete, DeletesThroughAnUndoableCommandAndForgetsTheObject)
{
    CktDocument* document = m_document.get();
    CktTopic* topic = Add(m_central, u"Gone");
    // Copied now, because the topic must not be read after the delete.
    const CktId id = topic->GetObjectId();
    // Taken after the topic is added, so the undo below has to reverse the delete and nothing
    // more.
    const std::string before = Xml();
    CktTestScriptObject wrapper;
    wrapper.m_pObject = topic;
    // Cached directly although the wrapper has an object, to show that deleting also discards
    // waiting settings.
    wrapper.CacheSetting("width", 1.0f);
    wrapper.DeleteModelObject();
    EXPECT_FALSE(wrapper.IsInMap());
    EXPECT_EQ(wrapper.GetCachedCount(), 0u);
    EXPECT_EQ(document->FindDataModelObjectById(id), nullptr);
    // A second delete of a wrapper without object does nothing.
    wrapper.DeleteModelObject();
    // One undo has to bring the topic back, even after the second delete call.
    Undo();
    EXPECT_EQ(Xml(), before);
}

}  // namespace

// The modify-protection password: kept as a salted hash, checked against a typed password,
// never in the clear in the file or in the deltas; values from older files compared whole.
#include "CktDocumentGroupProperty.h"
#include "CktMap.h"
#include "CktModifiedProtectedProperty.h"
#include "Settings/DocumentSettingsTestSupport.h"

#include <gtest/gtest.h>

namespace TlDataModelTest {
namespace {

using ModifiedProtectedTest = DocumentSettingsTest;

// The typed password is searched for in the stored value, in the emitted delta and in the written
// XML, and the check is then repeated on a map read back from that XML.
TEST_F(ModifiedProtectedTest, APasswordIsStoredAsAHashThatOnlyThatPasswordMatches)
{
    CktMap* map = MakeDocumentMap();
    CktModifiedProtectedProperty* protection = map->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    // Emission is on only around SetPassword, so the last rollforward delta read below belongs to
    // the password change and not to making the map.
    m_pMapHost->ClearDeltas();
    m_pMapHost->SetEmittingDeltas(true);
    protection->SetPassword(CString(u"Tr0ub4dor&3"));
    m_pMapHost->SetEmittingDeltas(false);

    const std::string stored = Utf8Of(protection->m_password.GetValue());
    // rfind with position 0 looks at the start alone: it gives 0 when the value begins with the
    // prefix and npos otherwise.
    EXPECT_EQ(0u, stored.rfind("$argon2id$", 0)) << stored;
    EXPECT_EQ(std::string::npos, stored.find("Tr0ub4dor")) << stored;
    EXPECT_TRUE(protection->IsProtected());
    ASSERT_NE(nullptr, m_pMapHost->GetLastEmittedRollforwardDelta());
    const std::string delta = XmlText(m_pMapHost->GetLastEmittedRollforwardDelta());
    // The search leaves out the tail of the password because "&" is written as "&amp;" in XML, so
    // a search for the whole password would find nothing even if it stood there in the clear.
    EXPECT_EQ(std::string::npos, delta.find("Tr0ub4dor")) << delta;
    EXPECT_NE(std::string::npos, delta.find("$argon2id$")) << delta;

    // The misses differ from the password by the case of one letter, by a dropped last character,
    // or by being empty.
    const struct {
        const char16_t* typed;
        bool matches;
    } cases[] = {{u"Tr0ub4dor&3", true}, {u"tr0ub4dor&3", false}, {u"Tr0ub4dor&", false}, {u"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8Of(CString(c.typed)));
        EXPECT_EQ(c.matches, protection->IsPasswordMatching(CString(c.typed)));
    }

    // The callback only looks at the XML and leaves it unchanged, so the second map has nothing
    // but the written hash to check a password against.
    CktMap* read = ReadEdited(map, [](std::string& xml) { EXPECT_EQ(std::string::npos, xml.find("Tr0ub4dor")) << xml; });
    ASSERT_NE(nullptr, read);
    CktModifiedProtectedProperty* readProtection = read->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    EXPECT_TRUE(readProtection->IsPasswordMatching(CString(u"Tr0ub4dor&3")));
    EXPECT_FALSE(readProtection->IsPasswordMatching(CString(u"other")));

    // Each hash has its own salt.
    const CString first = protection->m_password.GetValue();
    // Setting the same password again must give another text, so two stored values cannot be
    // compared to learn whether their passwords are equal.
    protection->SetPassword(CString(u"Tr0ub4dor&3"));
    EXPECT_NE(first, protection->m_password.GetValue());
}

TEST_F(ModifiedProtectedTest, AnEmptyPasswordRemovesTheProtectionAndNothingMatchesIt)
{
    CktMap* map = MakeDocumentMap();
    CktModifiedProtectedProperty* protection = map->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    // Without a password nothing matches, not even the empty text; "no password" is not the same
    // as "the password is empty".
    EXPECT_FALSE(protection->IsPasswordMatching(CString(u"")));
    EXPECT_FALSE(protection->IsPasswordMatching(CString(u"x")));
    protection->SetPassword(CString(u"secret"));
    protection->SetPassword(CString());
    // Clearing leaves an empty value rather than a null one, so code that asks whether protection
    // is on must use IsProtected and not IsNull.
    EXPECT_FALSE(protection->m_password.IsNull());
    EXPECT_EQ("", Utf8Of(protection->m_password.GetValue()));
    EXPECT_FALSE(protection->IsProtected());
    EXPECT_FALSE(protection->IsPasswordMatching(CString()));
    EXPECT_FALSE(protection->IsPasswordMatching(CString(u"secret")));
}

TEST_F(ModifiedProtectedTest, AValueFromAnOlderFileThatIsNoHashIsComparedWhole)
{
    CktMap* read = ReadWithDocumentGroup("<ap:ModifiedProtected Password=\"letmein\"/>");
    ASSERT_NE(nullptr, read);
    CktModifiedProtectedProperty* protection = read->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
    // One character less, a trailing space and other letter case all fail: the older value is
    // neither trimmed nor folded before it is compared.
    const struct {
        const char16_t* typed;
        bool matches;
    } cases[] = {{u"letmein", true}, {u"letmei", false}, {u"letmein ", false}, {u"LETMEIN", false}, {u"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8Of(CString(c.typed)));
        EXPECT_EQ(c.matches, protection->IsPasswordMatching(CString(c.typed)));
    }
}

TEST_F(ModifiedProtectedTest, AHashFromAFileAskingForMoreWorkThanAllowedIsRefusedWithoutComputingIt)
{
    // The first three values each raise one cost parameter: m is the memory in KiB (4194304 KiB is
    // 4 GiB), t the number of passes, p the number of lanes. The fourth has the prefix but no
    // parameters that can be parsed.
    const char* hostile[] = {
        "$argon2id$v=19$m=4194304,t=2,p=1$c29tZXNhbHRzb21lc2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g",
        "$argon2id$v=19$m=65536,t=4000000,p=1$c29tZXNhbHRzb21lc2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g",
        "$argon2id$v=19$m=65536,t=2,p=64$c29tZXNhbHRzb21lc2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g",
        "$argon2id$garbage",
    };
    for (const char* value : hostile) {
        SCOPED_TRACE(value);
        CktMap* read = ReadWithDocumentGroup(std::string("<ap:ModifiedProtected Password=\"") + value + "\"/>");
        ASSERT_NE(nullptr, read);
        CktModifiedProtectedProperty* protection = read->GetDocumentGroupProperty()->GetModifiedProtectedProperty();
        EXPECT_FALSE(protection->IsPasswordMatching(CString(u"anything")));
        // Typing the stored text itself fails too: a value with the hash prefix does not fall back
        // to the whole-text comparison used for older files.
        EXPECT_FALSE(protection->IsPasswordMatching(CString(value)));
    }
}

}  // namespace
}  // namespace TlDataModelTest

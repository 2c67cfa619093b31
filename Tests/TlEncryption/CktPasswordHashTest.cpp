// Password hashes: a hash verifies only its password, carries no trace of it, and a hash text
// naming work limits beyond the maximum, or malformed, is refused without being computed.
#include "CktPasswordHash.h"

#include "CString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Covers the whole round trip: the password goes through Hash, and the text that comes back must
// satisfy both IsHash and Verify.
TEST(CktPasswordHashTest, AHashVerifiesItsPasswordOnly)
{
    const CString password(u"correct horse \u00e9");
    const CString hash = CktPasswordHash::Hash(password);
    const std::string text = hash.GetUTF8();
    // Searching backwards from position 0 can match only at the very start, so 0 means the text
    // has this prefix and npos means it does not.
    EXPECT_EQ(0u, text.rfind("$argon2id$v=19$", 0)) << text;
    EXPECT_EQ(std::string::npos, text.find("horse")) << text;
    EXPECT_TRUE(CktPasswordHash::IsHash(hash));
    EXPECT_TRUE(CktPasswordHash::Verify(hash, password));
    EXPECT_FALSE(CktPasswordHash::Verify(hash, CString(u"correct horse e")));
    EXPECT_FALSE(CktPasswordHash::Verify(hash, CString()));
    // The same password hashed twice gives two different texts. Comparing stored hashes for
    // equality therefore cannot tell whether passwords match; that takes Verify.
    EXPECT_NE(hash, CktPasswordHash::Hash(password));
}

TEST(CktPasswordHashTest, TextsThatAreNoAcceptableHashAreRefused)
{
    const struct {
        const char* text;
        // IsHash looks at the form's opening, not at the parameters: a bare "$argon2id$" counts,
        // while the argon2i row does not. A true answer here does not mean that Verify will accept
        // the text.
        bool isHash;
    } cases[] = {
        {"secret", false},
        {"", false},
        {"$argon2i$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", false},
        {"$argon2id$v=19$m=4194304,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", true},
        {"$argon2id$v=19$m=65536,t=99,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", true},
        {"$argon2id$v=19$m=65536,t=2,p=8$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", true},
        {"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g", true},
        {"$argon2id$v=19$m=,t=2,p=1$", true},
        {"$argon2id$", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.isHash, CktPasswordHash::IsHash(CString(c.text)));
        EXPECT_FALSE(CktPasswordHash::Verify(CString(c.text), CString(u"secret")));
    }
}

}  // namespace

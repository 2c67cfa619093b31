/*
 * Pins down how link text turns into URL objects and back into text or paths. CktURL::Create picks
 * the class from the text and escapes what is needed; the mail, file and topic classes then take
 * their own parts out of the result. Most tests are tables run row by row, with the input as the
 * trace so that a failure names its row. Round trips matter most here: a path, an identity or an
 * escaped text must come back exactly as it went in.
 */
#include "ApplicationTestSupport.h"

#include "CktFileURL.h"
#include "CktId.h"
#include "CktMailToURL.h"
#include "CktTopicURL.h"
#include "CktTopicXPointer.h"
#include "CktURL.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ThoughtLoomTest {
namespace {

// Gives a std::string, so that comparisons with the literals go by content and a failure prints
// readable text.
std::string U8(const CString& text)
{
    return text.GetUTF8();
}

// The test is a loose one on what stands before the first colon, so a host with a port and a drive
// letter both count as having a scheme. Nothing before the colon, or a space there, does not
// count, and an opening quote is skipped.
TEST(CktURLClassesTest, SchemeTest)
{
    const struct {
        const char16_t* text;
        bool scheme;
    } cases[] = {
        {u"example.org", false},          {u"www.example.org:8080", true}, {u"C:\\Docs\\a.txt", true},
        {u":nothing", false},             {u"\"mailto:a@b.org\"", true},   {u"a b:c", false},
        {u"svn+ssh://host/repo", true},   {u"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.scheme, CktURL::HasScheme(CString(c.text))) << U8(CString(c.text));
}

// Create escapes what a URL may not hold and keeps escapes already written, so a text read back
// from a link never changes its meaning.
TEST(CktURLClassesTest, CreateEscapesOnceAndPicksTheClass)
{
    // A "%" is kept only when two hexadecimal digits follow: "100%" becomes "100%25" and "%zz"
    // becomes "%25zz", while "%FF" stays although it is no valid UTF-8. The class goes by the
    // prefix in lower case, so "MAILTO:" gives a plain URL.
    const struct {
        const char16_t* text;
        int32_t type;  // -1: none
        const char* string;
    } cases[] = {
        {u"http://example.org/a b.html", CktURL::kPlainURL, "http://example.org/a%20b.html"},
        {u"http://example.org/a%20b.html", CktURL::kPlainURL, "http://example.org/a%20b.html"},
        {u"http://example.org/q?x=a%26b", CktURL::kPlainURL, "http://example.org/q?x=a%26b"},
        {u"http://example.org/100%", CktURL::kPlainURL, "http://example.org/100%25"},
        {u"http://example.org/%zz", CktURL::kPlainURL, "http://example.org/%25zz"},
        {u"http://example.org/%FF", CktURL::kPlainURL, "http://example.org/%FF"},
        {u"http://example.org/caf\u00e9#top", CktURL::kPlainURL, "http://example.org/caf%C3%A9#top"},
        {u"\"mailto:team@example.org\"", CktURL::kMailURL, "mailto:team@example.org"},
        {u"MAILTO:team@example.org", CktURL::kPlainURL, "MAILTO:team@example.org"},
        {u"tltopic://#xpointer(x)", CktURL::kTopicURL, "tltopic://#xpointer(x)"},
        {u"file:///tmp/a%20b.txt", CktURL::kFileURL, "file:///tmp/a%20b.txt"},
        {u"example.org", CktURL::kPlainURL, "example.org"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(CString(c.text)));
        std::unique_ptr<CktURL> url(CktURL::Create(CString(u"/maps"), CString(c.text)));
        if (c.type < 0) {
            EXPECT_EQ(nullptr, url);
            continue;
        }
        ASSERT_NE(nullptr, url);
        EXPECT_EQ(c.type, url->GetURLType());
        EXPECT_EQ(c.string, U8(url->GetString()));
    }
    // The scheme keeps the case it was written in, and the rest starts right after the colon,
    // slashes included.
    std::unique_ptr<CktURL> web(CktURL::Create(CString(), CString(u"Http://x.org/p")));
    EXPECT_EQ("Http", U8(web->GetScheme()));
    EXPECT_EQ("//x.org/p", U8(web->GetResourceSpecifier()));
    // Without a colon the text is still accepted as a URL, but both parts are empty.
    std::unique_ptr<CktURL> bare(CktURL::Create(CString(), CString(u"x.org")));
    EXPECT_EQ("", U8(bare->GetScheme()));
    EXPECT_EQ("", U8(bare->GetResourceSpecifier()));
}

// Decoding is all or nothing: one bad escape empties the whole result instead of leaving a part of
// it.
TEST(CktURLClassesTest, PercentEscapesReplacedAndAdded)
{
    EXPECT_EQ("a b/\u00e9", U8(CktURL::ReplacePercentEscapes(CString(u"a%20b/%C3%A9"))));
    // No valid UTF-8, or a "%" that starts no escape: nothing is left.
    EXPECT_EQ("", U8(CktURL::ReplacePercentEscapes(CString(u"a%FFb"))));
    // The empty string is the sign of failure, so a caller must not take it for decoded text.
    EXPECT_EQ("", U8(CktURL::ReplacePercentEscapes(CString(u"50%"))));
    // Unlike Create, this escapes each "%", even one that begins an escape: "%25" becomes "%2525".
    // That is why the round trip on the next line gives back the exact text. The "#" is left
    // alone.
    EXPECT_EQ("a%20b#c%2525", U8(CktURL::AddPercentEscapes(CString(u"a b#c%25"))));
    EXPECT_EQ("a b#c%25", U8(CktURL::ReplacePercentEscapes(CktURL::AddPercentEscapes(CString(u"a b#c%25")))));
}

// The address ends at the first "?" and is decoded, so "a%40b" gives "a@b". The subject's key is
// matched in any case, and its value runs to the end of the text, with later "?" and "&"
// characters as part of it.
TEST(CktURLClassesTest, MailAddressAndSubject)
{
    const struct {
        const char16_t* text;
        const char* address;
        const char* subject;
    } cases[] = {
        {u"mailto:team?Subject=Hi%20there", "team", "Hi there"},
        {u"mailto:team@example.org", "team@example.org", ""},
        {u"mailto:a%40b?subject=x?subject=y", "a@b", "x?subject=y"},
        {u"mailto:tom?subject=Caf\u00e9 & more", "tom", "Caf\u00e9 & more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(CString(c.text)));
        std::unique_ptr<CktURL> url(CktURL::Create(CString(), CString(c.text)));
        ASSERT_NE(nullptr, url);
        // The type has to be certain before the static_cast below, which checks nothing itself.
        ASSERT_EQ(CktURL::kMailURL, url->GetURLType());
        auto* mail = static_cast<CktMailToURL*>(url.get());
        EXPECT_EQ(c.address, U8(mail->GetAddress()));
        EXPECT_EQ(c.subject, U8(mail->GetSubject()));
    }
}

// Text without a scheme counts as a file URL, but an empty text or one with an unescaped space
// does not. The topic prefix is accepted in lower case only.
TEST(CktURLClassesTest, FileAndTopicURLTests)
{
    EXPECT_TRUE(CktFileURL::IsFileURL(CString(u"notes.txt")));
    EXPECT_TRUE(CktFileURL::IsFileURL(CString(u"file:///tmp/x")));
    EXPECT_FALSE(CktFileURL::IsFileURL(CString(u"http://example.org")));
    EXPECT_FALSE(CktFileURL::IsFileURL(CString()));
    EXPECT_FALSE(CktFileURL::IsFileURL(CString(u"a b.txt")));
    EXPECT_TRUE(CktTopicURL::IsTopicURL(CString(u"tltopic://#x")));
    EXPECT_FALSE(CktTopicURL::IsTopicURL(CString(u"TLTOPIC://#x")));
    EXPECT_FALSE(CktTopicURL::IsTopicURL(CString()));
}

// Paths with characters that mean something in a URL go there and back whole.
TEST(CktURLClassesTest, FileURLsKeepEveryPathCharacter)
{
    // A path holds no escapes, so its "%" is always a character of the name: "a%20b.txt" must
    // become "a%2520b.txt", or it would come back as "a b.txt".
    const struct {
        const char16_t* path;
        bool directory;
        const char* absolute;
    } cases[] = {
        {u"/Docs/a b.txt", false, "file:///Docs/a%20b.txt"},
        {u"/Docs/50%.txt", false, "file:///Docs/50%25.txt"},
        {u"/Docs/a%20b.txt", false, "file:///Docs/a%2520b.txt"},
        {u"/Docs/#1?.txt", false, "file:///Docs/%231%3F.txt"},
        {u"/Docs/\u00dcber", true, "file:///Docs/%C3%9Cber/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(CString(c.path)));
        std::unique_ptr<CktFileURL> url(CktFileURL::CreateFromPath(CString(c.path), c.directory));
        EXPECT_EQ(c.absolute, U8(url->GetAbsoluteString()));
        // The slash that marks a folder belongs to the URL only; the path comes back without it.
        EXPECT_EQ(U8(CString(c.path)), U8(url->GetFileSystemPath()));
        std::unique_ptr<CktFileURL> back(CktFileURL::CreateFromFileURLText(CString(), url->GetAbsoluteString()));
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(U8(CString(c.path)), U8(back->GetFileSystemPath()));
    }
    std::unique_ptr<CktFileURL> base(CktFileURL::CreateFromPath(CString(u"/Maps"), true));
    // GetString keeps the relative form, while the path and the absolute form are resolved against
    // the base: from the folder "/Maps", ".." leads to "/", which gives "/Docs/a b.txt".
    std::unique_ptr<CktFileURL> relative(CktFileURL::CreateFromPathRelativeToBase(CString(u"../Docs/a b.txt"), base.get(), false));
    EXPECT_EQ("../Docs/a%20b.txt", U8(relative->GetString()));
    EXPECT_EQ("/Docs/a b.txt", U8(relative->GetFileSystemPath()));
    EXPECT_EQ("file:///Docs/a%20b.txt", U8(relative->GetAbsoluteString()));
    // A relative "file" URL refers to the map's folder.
    std::unique_ptr<CktURL> made(CktURL::Create(CString(u"/Maps"), CString(u"file:notes.txt")));
    ASSERT_NE(nullptr, made);
    EXPECT_EQ("/Maps/notes.txt", U8(static_cast<CktFileURL*>(made.get())->GetFileSystemPath()));
}

// Keywords match in any case, but the name keeps its own, as "MiXed" shows. Text after the closing
// bracket is ignored, while an empty name or a missing end makes the pointer invalid and leaves
// both outputs empty.
TEST(CktURLClassesTest, TopicPointerGrammar)
{
    const struct {
        const char16_t* text;
        bool valid;
        const char* name;
        const char* identity;
    } cases[] = {
        {u"xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'])", true, "Goal", ""},
        {u"XPOINTER(/DESCENDANT-OR-SELF::AP:TOPIC[AP:BOOKMARK/@NAME='MiXed'])", true, "MiXed", ""},
        {u"xpointer(/descendant-or-self::ap:Topic[@OId='AAEC'])tail", true, "", "AAEC"},
        {u"xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name=''])", false, "", ""},
        {u"xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='Goal'", false, "", ""},
        {u"top", false, "", ""},
        {u"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(CString(c.text)));
        CString name;
        CString identity;
        EXPECT_EQ(c.valid, CktTopicXPointer::Parse(CString(c.text), name, identity));
        EXPECT_EQ(c.name, U8(name));
        EXPECT_EQ(c.identity, U8(identity));
        // FromString must agree with Parse: null exactly where Parse refuses the text.
        std::unique_ptr<CktTopicXPointer> pointer(CktTopicXPointer::FromString(CString(c.text)));
        EXPECT_EQ(c.valid, pointer != nullptr);
    }
    CktId id;
    // A new identity on each run, taken through its text form, the pointer text and the parser,
    // must equal the one it started from.
    id.MakeUnique();
    const CString idText = static_cast<CString>(id);
    std::unique_ptr<CktTopicXPointer> byId(CktTopicXPointer::FromString(CktTopicXPointer::MakeIdentityText(idText)));
    ASSERT_NE(nullptr, byId);
    ASSERT_NE(nullptr, byId->GetTopicId());
    EXPECT_TRUE(id == *byId->GetTopicId());
    EXPECT_EQ(U8(CktTopicXPointer::MakeIdentityText(idText)), U8(byId->ToString()));
    // With neither a name nor an identity there is nothing to point to, and the text is empty
    // rather than half a pointer.
    EXPECT_EQ("", U8(CktTopicXPointer(CString(), nullptr).ToString()));
    EXPECT_EQ("xpointer(/descendant-or-self::ap:Topic[ap:Bookmark/@Name='b'])",
              U8(CktTopicXPointer(CString(u"b"), nullptr).ToString()));
}

}  // namespace
}  // namespace ThoughtLoomTest

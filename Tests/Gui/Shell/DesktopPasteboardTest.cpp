// The program's flavours as the desktop's clipboard types, and what other programs offer read
// back as flavours.
#include "CktDataSource.h"
#include "CktDesktopPasteboard.h"
#include "CktMemoryPasteboard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

std::string Text(const std::vector<unsigned char>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// UTF-16 in host order (little-endian here) of ASCII text, no byte-order mark.
std::vector<unsigned char> Utf16(const std::string& text)
{
    std::vector<unsigned char> bytes;
    for (const char c : text) {
        bytes.push_back(static_cast<unsigned char>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// What another program's clipboard offers: the desktop items, as they were put there.
class CktTestDataOffer : public TlDataOffer {
public:
    explicit CktTestDataOffer(std::vector<TlClipboardItem> items) : m_items(std::move(items)) {}
    std::vector<std::string> GetTargets() override
    {
        std::vector<std::string> targets;
        for (const TlClipboardItem& item : m_items)
            targets.push_back(item.target);
        return targets;
    }
    bool Read(const std::string& target, std::vector<unsigned char>& data) override
    {
        for (const TlClipboardItem& item : m_items)
            if (item.target == target) {
                data = item.data;
                return true;
            }
        return false;
    }

private:
    std::vector<TlClipboardItem> m_items;
};

}  // namespace

// File names written and read back through the desktop's types give what the in-memory
// pasteboard gives, an empty list included.
TEST(CktDesktopPasteboardTest, FileNamesReadBackAsTheInMemoryPasteboardGivesThem)
{
    const std::vector<std::vector<CString>> lists = {{}, {CString("/tmp/a b.png")}, {CString("/x"), CString("/y#z")}};
    for (const std::vector<CString>& names : lists) {
        SCOPED_TRACE(names.size());
        const std::vector<CktPasteboardItem> items = {{CktPasteboard::TypeFileNames, {}, names}};
        CktMemoryPasteboard memory;
        ASSERT_TRUE(memory.Write(items));
        CktTestDataOffer offer(CktDesktopPasteboard::DesktopItems(items));
        CktDesktopPasteboard desktop(&offer, nullptr);
        for (CktPasteboard* pasteboard : {static_cast<CktPasteboard*>(&memory), static_cast<CktPasteboard*>(&desktop)}) {
            EXPECT_TRUE(pasteboard->HasType(CktPasteboard::TypeFileNames));
            std::vector<CString> read = {CString("left over")};
            EXPECT_TRUE(pasteboard->ReadFileNames(read));
            EXPECT_EQ(names, read);
        }
    }
    // A list of links only holds no file names.
    CktTestDataOffer links({{"text/uri-list", Bytes("https://a.b/\r\n")}});
    CktDesktopPasteboard desktop(&links, nullptr);
    EXPECT_FALSE(desktop.HasType(CktPasteboard::TypeFileNames));
    std::vector<CString> read;
    EXPECT_FALSE(desktop.ReadFileNames(read));
    EXPECT_TRUE(read.empty());
}

TEST(CktDesktopPasteboardTest, FlavoursBecomeDesktopTypesInOrderEachOnce)
{
    CktPasteboardItem rtf{CktDataSource::RtfName, Bytes("{\\rtf1 a}"), {}};
    CktPasteboardItem text{CktPasteboard::TypeString, Bytes("root\r\n  a b"), {}};
    CktPasteboardItem clip{CktDataSource::InternalClipName, Bytes("TLIC"), {}};
    CktPasteboardItem files{CktPasteboard::TypeFileNames, {}, {CString("/tmp/a b.png"), CString("/tmp/c#d")}};
    // "http:x" in UTF-16, no byte-order mark.
    CktPasteboardItem url{CktDataSource::UrlWName, {'h', 0, 't', 0, 't', 0, 'p', 0, ':', 0, 'x', 0}, {}};
    CktPasteboardItem png{"public.png", Bytes("\x89PNG"), {}};
    const std::vector<TlClipboardItem> items = CktDesktopPasteboard::DesktopItems({rtf, text, clip, files, url, png});

    std::vector<std::string> targets;
    for (const TlClipboardItem& item : items)
        targets.push_back(item.target);
    // The URL's list comes after the files' list, which already took the type.
    const std::vector<std::string> expected = {"text/rtf", "application/rtf", "UTF8_STRING", "text/plain;charset=utf-8",
                                               "text/plain", "ThoughtLoomInternal/2005", "text/uri-list",
                                               "text/x-moz-url", "image/png"};
    EXPECT_EQ(expected, targets);
    // Lines end with LF for other programs; the program's own clip keeps its bytes.
    for (size_t index : {2u, 3u, 4u})
        EXPECT_EQ("root\n  a b", Text(items[index].data)) << targets[index];
    EXPECT_EQ("TLIC", Text(items[5].data));
    EXPECT_EQ("file:///tmp/a%20b.png\r\nfile:///tmp/c%23d\r\n", Text(items[6].data));
    // The link, then the first line of the text as its title.
    EXPECT_EQ(Utf16("http:x\nroot"), items[7].data);

    // A link without a text of its own is text by its address, for terminals and editors.
    const std::vector<TlClipboardItem> link = CktDesktopPasteboard::DesktopItems({url});
    ASSERT_EQ(5u, link.size());
    EXPECT_EQ("text/uri-list", link[1].target);
    EXPECT_EQ("http:x\r\n", Text(link[1].data));
    for (size_t index : {2u, 3u, 4u}) {
        EXPECT_EQ(expected[index], link[index].target);
        EXPECT_EQ("http:x", Text(link[index].data));
    }
}

// A link without a text beside it is text by its address only when other programs can use the
// address; a link to a topic (a map's path and a pointer, as a copied topic without text gives
// it) is for maps only: neither listed nor text.
TEST(CktDesktopPasteboardTest, OnlyAnAddressOtherProgramsCanUseBecomesText)
{
    struct Case {
        std::string address;
        bool usable;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"mailto:a@example.org", true},
        {"file:///tmp/a%20b.pdf", true},
        {"#x", false},
        {"/home/a/t.tlap#xpointer(/descendant-or-self::ap:Topic[@OId='oSHIxpBnRl6osYy2o7JG4w=='])", false},
        {"#xpointer(/descendant-or-self::ap:Topic[@OId='oSHIxpBnRl6osYy2o7JG4w=='])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::vector<TlClipboardItem> items = CktDesktopPasteboard::DesktopItems({{CktDataSource::UrlWName, Utf16(c.address), {}}});
        std::vector<std::string> targets;
        for (const TlClipboardItem& item : items)
            targets.push_back(item.target);
        const std::vector<std::string> expected = c.usable ? std::vector<std::string>{"text/x-moz-url", "text/uri-list", "UTF8_STRING",
                                                                                       "text/plain;charset=utf-8", "text/plain"}
                                                           : std::vector<std::string>{"text/x-moz-url"};
        EXPECT_EQ(expected, targets);
        for (size_t index = 2; index < items.size(); ++index)
            EXPECT_EQ(c.address, Text(items[index].data));
    }
}

TEST(CktDesktopPasteboardTest, AUriListGivesLocalPathsAndLinksAndDropsTheRest)
{
    const std::string list = "file:///tmp/a%20b\r\n"
                             "# a comment\r\n"
                             "http://example.org/x#xpointer(1)\r\n"
                             "file://otherhost/etc/passwd\r\n"
                             "file:///broken%2\r\n"
                             "file:///zero%00byte\r\n"
                             "file:relative\r\n"
                             "\r\n"
                             "file://localhost/home/u/%C3%A9.txt\n"
                             "FILE:/plain";
    std::vector<std::string> paths, uris;
    CktDesktopPasteboard::ParseUriList(Bytes(list), &paths, &uris);
    EXPECT_EQ((std::vector<std::string>{"/tmp/a b", "/home/u/\xC3\xA9.txt", "/plain"}), paths);
    EXPECT_EQ((std::vector<std::string>{"http://example.org/x#xpointer(1)"}), uris);
    // Written and read back, a path keeps every byte.
    const std::string odd = "/tmp/x y%z&?#\xC3\xA9";
    paths.clear();
    CktDesktopPasteboard::ParseUriList(Bytes(CktDesktopPasteboard::FileUri(odd)), &paths, nullptr);
    EXPECT_EQ(std::vector<std::string>{odd}, paths);
}

// The clipboard gets another owner while the targets are being asked for: the answer, the
// previous owner's, is not kept, and the paste asks the new owner again and reads its text.
TEST(CktDesktopPasteboardTest, TargetsAnsweredAcrossAnOwnerChangeAreAskedForAgain)
{
    class ChangingOwner : public TlDataOffer {
    public:
        std::vector<std::string> GetTargets() override
        {
            ++m_asked;
            if (m_asked > 1)
                return {"TARGETS", "UTF8_STRING"};
            // The owner change arrives during the wait, before the previous owner's empty answer.
            m_pPasteboard->ForgetTargets();
            return {};
        }
        bool Read(const std::string& target, std::vector<unsigned char>& data) override
        {
            m_read.push_back(target);
            data = Bytes("pasted");
            return target == "UTF8_STRING";
        }
        CktDesktopPasteboard* m_pPasteboard = nullptr;
        int m_asked = 0;
        std::vector<std::string> m_read;
    };
    ChangingOwner offer;
    CktDesktopPasteboard pasteboard(&offer, nullptr);
    offer.m_pPasteboard = &pasteboard;
    pasteboard.SetKeepsTargets(true);
    EXPECT_EQ(std::vector<std::string>{CktPasteboard::TypeString}, pasteboard.GetTypes());
    std::vector<unsigned char> data;
    ASSERT_TRUE(pasteboard.ReadData(CktPasteboard::TypeString, data));
    EXPECT_EQ("pasted", Text(data));
    EXPECT_EQ(std::vector<std::string>{"UTF8_STRING"}, offer.m_read);
    // The new owner's answer is kept.
    EXPECT_EQ(std::vector<std::string>{CktPasteboard::TypeString}, pasteboard.GetTypes());
    EXPECT_EQ(2, offer.m_asked);
}

TEST(CktDesktopPasteboardTest, OfferedTargetsStandForFlavours)
{
    const std::vector<std::string> targets = {"TIMESTAMP", "TARGETS", "STRING", "image/jpeg", "text/uri-list",
                                              "ThoughtLoomInternal/2005", "application/rtf", "text/html"};
    const std::vector<std::string> withFile =
        CktDesktopPasteboard::TypesOfTargets(targets, Bytes("file:///tmp/a.png\r\n"));
    const std::vector<std::string> expected = {CktPasteboard::TypeString, CktDataSource::RtfName, "public.jpeg",
                                               CktPasteboard::TypeFileNames, CktPasteboard::TypeUrl,
                                               "ThoughtLoomInternal/2005"};
    EXPECT_EQ(expected, withFile);
    // A list of links only offers a URL, no file names.
    const std::vector<std::string> links = CktDesktopPasteboard::TypesOfTargets({"text/uri-list"}, Bytes("https://a.b/\r\n"));
    EXPECT_EQ(std::vector<std::string>{CktPasteboard::TypeUrl}, links);
}

TEST(CktDesktopPasteboardTest, ReadBytesAreCheckedAndConverted)
{
    struct Case {
        const char* type;
        const char* target;
        std::vector<unsigned char> in;
        bool ok;
        std::vector<unsigned char> out;
    };
    const std::vector<Case> cases = {
        {CktPasteboard::TypeString, "STRING", Bytes("caf\xE9"), true, Bytes("caf\xC3\xA9")},
        {CktPasteboard::TypeString, "UTF8_STRING", Bytes(std::string("caf\xC3\xA9\0\0", 7)), true, Bytes("caf\xC3\xA9")},
        {CktPasteboard::TypeString, "UTF8_STRING", Bytes("bad \xC3("), false, {}},
        {CktPasteboard::TypeString, "text/plain", Bytes("over\xC0\xAF"), false, {}},
        {CktPasteboard::TypeString, "UTF8_STRING", Bytes("cut \xE2\x82"), false, {}},
        {CktDataSource::UrlWName, "text/x-moz-url", {0xFF, 0xFE, 'h', 0, 't', 0, '\n', 0, 'T', 0}, true, {'h', 0, 't', 0}},
        {CktDataSource::UrlWName, "text/x-moz-url", {'h', 0, 't'}, false, {}},
        {CktPasteboard::TypeUrl, "text/uri-list", Bytes("# c\r\nhttps://a.b/c\r\nfile:///x\r\n"), true, Bytes("https://a.b/c")},
        {CktPasteboard::TypeUrl, "text/uri-list", Bytes("# only a comment\r\n"), false, {}},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> data = c.in;
        const bool ok = CktDesktopPasteboard::ConvertRead(c.type, c.target, data);
        EXPECT_EQ(c.ok, ok) << c.type << " from " << c.target << ": " << Text(c.in);
        if (c.ok && ok) {
            EXPECT_EQ(c.out, data) << c.type << " from " << c.target;
        }
    }
}

// A link to a file or to a topic of a map file reaches other programs as a file URL with the
// topic's pointer as its fragment; a topic's link comes back to the program as the address it
// wrote, any other link as the URL.
TEST(CktDesktopPasteboardTest, LinksToFilesTravelAsFileUrlsAndComeBackAsPaths)
{
    struct Case {
        std::string address;
        std::string title;
        std::string moz;
        std::string back;
    };
    const std::vector<Case> cases = {
        {"/tmp/My Map.tlap#xpointer(/descendant-or-self::ap:Topic[@OId='a b'])", "Alpha",
         "file:///tmp/My%20Map.tlap#xpointer(/descendant-or-self::ap:Topic%5B@OId='a%20b'%5D)\nAlpha",
         "/tmp/My Map.tlap#xpointer(/descendant-or-self::ap:Topic[@OId='a b'])"},
        {"/tmp/c#d/e.png", "", "file:///tmp/c%23d/e.png", "file:///tmp/c%23d/e.png"},
        {"https://example.org/a?b#c", "Site", "https://example.org/a?b#c\nSite", "https://example.org/a?b#c"},
        // No file to point at: an untitled map's topic.
        {"#xpointer(x)", "", "#xpointer(x)", "#xpointer(x)"},
    };
    for (const Case& c : cases) {
        std::vector<CktPasteboardItem> flavours = {{CktDataSource::UrlWName, Utf16(c.address), {}}};
        if (!c.title.empty())
            flavours.push_back({CktPasteboard::TypeString, Bytes(c.title + "\r\n  sub"), {}});
        const std::vector<TlClipboardItem> items = CktDesktopPasteboard::DesktopItems(flavours);
        ASSERT_FALSE(items.empty());
        ASSERT_EQ("text/x-moz-url", items[0].target);
        EXPECT_EQ(Utf16(c.moz), items[0].data) << c.address;
        std::vector<unsigned char> read = items[0].data;
        ASSERT_TRUE(CktDesktopPasteboard::ConvertRead(CktDataSource::UrlWName, "text/x-moz-url", read)) << c.address;
        EXPECT_EQ(Utf16(c.back), read) << c.moz;
    }
    // A topic's link on another host, or with a broken escape, is no link.
    for (const char* bad : {"file://host/m.tlap#xpointer(x)", "file:///tmp/a.tlap#xpointer(%2"}) {
        std::vector<unsigned char> read = Utf16(bad);
        EXPECT_FALSE(CktDesktopPasteboard::ConvertRead(CktDataSource::UrlWName, "text/x-moz-url", read)) << bad;
    }
}

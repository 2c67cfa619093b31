// Notes as HTML for other programs: what a word processor or a browser puts on the clipboard is
// read with its paragraphs, lists, bold and links, and the notes written as HTML read back the
// same.
#include "CktNotesHtml.h"
#include "CktNotesRichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

// Each paragraph as text, "* " before a bulleted one, "[b]" around bold runs and "<link>" after a
// linked run.
std::string NotesHtmlOutline(const CktNotesRichText& text)
{
    std::string out;
    for (const CktNotesParagraph& paragraph : text.paragraphs) {
        if (!out.empty())
            out += "|";
        if (paragraph.bullet)
            out += "* ";
        for (const CktNotesRun& run : paragraph.runs) {
            out += run.format.bold ? "[b]" + run.text + "[/b]" : run.text;
            if (!run.format.link.empty())
                out += "<" + run.format.link + ">";
        }
    }
    return out;
}

TEST(CktNotesHtmlTest, HtmlOfOtherProgramsKeepsParagraphsListsBoldAndLinks)
{
    struct Case {
        const char* from;
        std::string html;
        std::string outline;
    };
    const std::vector<Case> cases = {
        // A word processor's document: a head with a style sheet, lines wrapped in the file, list
        // items holding paragraphs, entities, an unquoted attribute.
        {"writer",
         "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html><head>"
         "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\">\n<title></title>"
         "<style type=\"text/css\">p { margin-bottom: 0.1in; line-height: 115% }</style></head>\n"
         "<body lang=en-US dir=ltr>\n<p style=\"margin-bottom: 0in\"><b>Buy</b> nails\nat the\n   shop&nbsp;&amp; more</p>\n"
         "<ul>\n<li><p style=\"margin-bottom: 0in\">hammer</p>\n<li><p>saw</p>\n</ul>\n"
         "<p>See <a href=\"https://example.org/a?b=1&amp;c=2\">the site</a></p>\n</body></html>",
         "[b]Buy[/b] nails at the shop & more|* hammer|* saw|See the site<https://example.org/a?b=1&c=2>"},
        // A browser's fragment: no paragraphs closed, a line break, strong, a prefixed element.
        {"browser",
         "<meta charset='utf-8'><p>One<br>two<p><strong>Three</strong><o:p></o:p> &#x263A; &#9731; &bogus; x < y",
         "One|two|[b]Three[/b] \xE2\x98\xBA \xE2\x98\x83 &bogus; x < y"},
        // Comments, scripts and stray end tags are no text; preformatted lines keep their breaks.
        {"noise", "<div>a<!-- <b>hidden</b> --><script>var b = '<p>';</script></span>b</div></div><div>c</div><pre>x  y\nz</pre>",
         "ab|c|x  y|z"},
        // UTF-16 with a byte-order mark, as some programs offer it.
        {"utf-16", std::string("\xFF\xFE<\0b\0>\0\xE9\0<\0/\0b\0>\0", 18), "[b]\xC3\xA9[/b]"},
        // Bytes that are not UTF-8 are read as Latin-1.
        {"latin-1", "<p>caf\xE9</p>", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        CktNotesRichText text;
        ASSERT_TRUE(CktNotesHtml::Read(c.html, text)) << c.from << "\n" << CktNotesHtml::ToXhtml(c.html);
        EXPECT_EQ(c.outline, NotesHtmlOutline(text)) << c.from << "\n" << CktNotesHtml::ToXhtml(c.html);
        EXPECT_TRUE(text.pictures.empty()) << c.from;
    }
    // HTML with no text, or none at all, gives nothing to paste.
    CktNotesRichText text;
    EXPECT_FALSE(CktNotesHtml::Read("<img src=\"https://example.org/a.png\">", text));
    EXPECT_FALSE(CktNotesHtml::Read("", text));
    EXPECT_FALSE(CktNotesHtml::Read(std::string(CktNotesHtml::kMaxHtmlBytes + 1, 'a'), text));
}

TEST(CktNotesHtmlTest, NotesWrittenAsHtmlReadBackTheSame)
{
    CktNotesRichText notes;
    CktNotesParagraph first;
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat link;
    link.link = "https://example.org/?a=1&b=2";
    first.runs = {{"Buy", bold, -1}, {" nails at ", {}, -1}, {"the shop", link, -1}};
    CktNotesParagraph item;
    item.bullet = true;
    item.runs = {{"hammer <& saw>", {}, -1}};
    notes.paragraphs = {first, item};

    const std::string html = CktNotesHtml::Write(notes);
    EXPECT_EQ(0u, html.find("<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/></head><body>")) << html;
    CktNotesRichText read;
    ASSERT_TRUE(CktNotesHtml::Read(html, read)) << html;
    EXPECT_EQ(NotesHtmlOutline(notes), NotesHtmlOutline(read)) << html;
}

// Doubled rather than appended a piece at a time, which the unoptimised test code takes long for.
std::string Repeated(const std::string& piece, size_t count)
{
    const size_t size = piece.size() * count;
    std::string out;
    out.reserve(size);
    out = piece;
    while (out.size() * 2 <= size)
        out += out;
    out.append(out, 0, size - out.size());
    return out;
}

// Megabytes of hostile HTML: each shape was looked at again, to the end of the text or from the
// start of what was read, for each of its tags or characters, which at these sizes takes from
// minutes to a quarter of an hour each; read once, it takes a second.
TEST(CktNotesHtmlTest, HostileHtmlIsTidiedInOnePass)
{
    struct Case {
        const char* shape;
        std::string html;
        std::string body;
    };
    // Names of five letters and digits, each once.
    std::string attributes;
    std::string written;
    for (size_t i = 0; i < 400000; ++i) {
        std::string name = " a";
        for (size_t rest = i, k = 0; k < 4; ++k, rest /= 36)
            name += "abcdefghijklmnopqrstuvwxyz0123456789"[rest % 36];
        attributes += name;
        written += name + "=\"\"";
    }
    const std::vector<Case> cases = {
        // Scripts without an end: their content is text, and a later element that ends is still dropped.
        {"unended scripts", "<p>a</p>" + Repeated("<script>", 500000) + "b<style>x</style>c", "<p>a</p>bc"},
        // Ampersands that start no reference, and one that does.
        {"ampersands", Repeated("&", 8u << 20) + "&lt;", Repeated("&amp;", 8u << 20) + "&lt;"},
        // Attributes of one element, the last a second of the first name.
        {"attributes", "<p" + attributes + " aaaaa=2>x</p>", "<p" + written + ">x</p>"},
        // Paragraphs of a list item holding only white space, then two that hold text.
        {"blank item paragraphs", "<ul><li>" + Repeated("<p> ", 1000000) + "<p>x<p>y</ul>",
         "<ul><li>" + std::string(1000000, ' ') + "x<br/>y</li></ul>"},
    };
    for (const Case& c : cases) {
        const std::string xhtml = CktNotesHtml::ToXhtml(c.html);
        const std::string expected = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>" + c.body + "</body></html>";
        EXPECT_TRUE(xhtml == expected) << c.shape << ": " << xhtml.size() << " bytes, not " << expected.size() << "\n"
                                       << xhtml.substr(0, 200);
    }
}

}  // namespace
}  // namespace ThoughtLoomTest

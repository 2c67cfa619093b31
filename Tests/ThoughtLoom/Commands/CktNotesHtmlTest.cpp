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

}  // namespace
}  // namespace ThoughtLoomTest

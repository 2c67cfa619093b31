/*
 * Checks how topic notes travel between rich text in memory and their stored XHTML, in both
 * directions. Texts built from runs and paragraphs go through the writer, and its output, or
 * markup made by hand, goes through the reader. The result is then compared as a whole text, as
 * plain text or field by field. Links and the pre-pass on styles and image sources are also tested
 * directly, without a document around them. The later tests cover markup from elsewhere and input
 * that has to fail, be cut or lose a part.
 */
#include "CktNotesImageProvider.h"
#include "CktNotesLinkForms.h"
#include "CktNotesXhtmlReader.h"
#include "CktNotesXhtmlWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ThoughtLoomTest {
namespace {

CktNotesRun NotesRun(const std::string& text, CktNotesTextFormat format = {})
{
    // Members are filled by position, so this line depends on the order in which CktNotesRun
    // declares them.
    return {text, format, -1};
}

// The alignments used below are 1 for right, 2 for centre and 3 for justified; 0 is what a plain
// paragraph gets. Runs are taken by value and moved, so a caller can pass a braced list.
CktNotesParagraph NotesParagraph(std::vector<CktNotesRun> runs, int32_t alignment = 0, double indent = 0.0, bool bullet = false)
{
    CktNotesParagraph paragraph;
    paragraph.runs = std::move(runs);
    paragraph.alignment = alignment;
    paragraph.indent = indent;
    paragraph.bullet = bullet;
    return paragraph;
}

// The result is checked here, so a caller expecting anything but a full read has to pass Failed or
// Truncated. An EXPECT is used because an ASSERT can't return from a function with a value; after
// a mismatch the caller still gets whatever was read. Only 200 bytes of input are printed, as some
// tests pass many megabytes.
CktNotesRichText ReadNotes(const std::string& xhtml, CktNotesXhtmlReader::Result expected = CktNotesXhtmlReader::Result::Read)
{
    CktNotesRichText text;
    CktNotesXhtmlReader::ImageMap map;
    EXPECT_EQ(expected, CktNotesXhtmlReader::Read(xhtml, text, map)) << xhtml.substr(0, 200);
    return text;
}

// The body is inserted unescaped, so it must already be markup. The root element is the one the
// writer is expected to produce.
std::string Wrap(const std::string& body)
{
    return "<html xmlns=\"http://www.w3.org/1999/xhtml\">" + body + "</html>";
}

TEST(CktNotesXhtmlTest, RichTextSurvivesWritingAndReadingBack)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat styled;
    styled.italic = true;
    styled.underline = true;
    styled.family = "Liberation Serif";
    styled.size = 14.5;
    styled.hasColor = true;
    // Colours are 0xRRGGBB: the foreign markup test reads #00ff00 as 0x00FF00 and rgb(0, 0, 255)
    // as 0x0000FF.
    styled.color = 0xCC2200;
    styled.hasBackground = true;
    styled.background = 0xFFFF00;
    CktNotesTextFormat topicLink;
    // The name holds a percent sign and its own "?name=", so the link survives only if the percent
    // sign is escaped and the editor form is split at the first "?name=".
    topicLink.link = CktNotesLinkForms::ToEditor("other.tlap#xpointer(/descendant-or-self::ap:Topic[@OId='ABC'])", "100% done?name=x");
    CktNotesTextFormat webLink;
    webLink.link = "https://example.org/a?b=1&c=2";
    CktNotesTextFormat fileLink;
    fileLink.link = "tlfile://docs/plan 1.txt";

    struct Case {
        const char* what;
        CktNotesRichText text;
    };
    std::vector<Case> cases = {
        {"plain", {{NotesParagraph({NotesRun("Hello world")})}, {}}},
        {"markup characters", {{NotesParagraph({NotesRun("a < b & c > d; typed &nbsp; and &amp;")})}, {}}},
        // Five spaces are written as a tab is, and read back as a tab.
        {"spaces and tabs", {{NotesParagraph({NotesRun("two  spaces, three   and\ta tab,  \t mixed ")})}, {}}},
        {"bold in a line", {{NotesParagraph({NotesRun("a "), NotesRun("bold", bold), NotesRun(" word")})}, {}}},
        {"every character format", {{NotesParagraph({NotesRun("styled", styled)})}, {}}},
        {"empty paragraphs kept", {{NotesParagraph({NotesRun("one")}), NotesParagraph({}), NotesParagraph({NotesRun("three")})}, {}}},
        {"alignment and indent",
         {{NotesParagraph({NotesRun("centre")}, 2), NotesParagraph({NotesRun("right")}, 1, 40.0), NotesParagraph({NotesRun("just")}, 3)}, {}}},
        {"bulleted list between paragraphs",
         {{NotesParagraph({NotesRun("intro")}), NotesParagraph({NotesRun("first")}, 0, 0.0, true),
           NotesParagraph({NotesRun("second "), NotesRun("bold", bold)}, 0, 0.0, true), NotesParagraph({NotesRun("outro")})},
          {}}},
        {"links of every form",
         {{NotesParagraph({NotesRun("topic", topicLink), NotesRun(" "), NotesRun("web", webLink), NotesRun(" "), NotesRun("file", fileLink)})},
          {}}},
        {"non-Latin text", {{NotesParagraph({NotesRun("Grüße, 東京, \xF0\x9F\x98\x80")})}, {}}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The comparison is between normalized texts, so a case may be listed in a form the reader
        // would not return run for run.
        c.text.Normalize();
        const std::string xhtml = CktNotesXhtmlWriter::Write(c.text, {});
        EXPECT_EQ(c.text, ReadNotes(xhtml)) << xhtml;
    }
}

// A map file holds the notes with a line break after every end tag: they read as written.
TEST(CktNotesXhtmlTest, TheStoredFormReadsAsWritten)
{
    CktNotesTextFormat bold;
    bold.bold = true;
    CktNotesTextFormat first;
    first.link = "https://example.org/one";
    CktNotesTextFormat second;
    second.link = "https://example.org/two";
    const CktNotesRichText text{{NotesParagraph({NotesRun("Alpha "), NotesRun("Beta", bold), NotesRun(" Gamma")}),
                                 NotesParagraph({NotesRun("Delta")}, 0, 0.0, true),
                                 NotesParagraph({NotesRun("one", first), NotesRun(" "), NotesRun("two", second)}),
                                 NotesParagraph({NotesRun("end "), NotesRun("bold", bold)})},
                                {}};
    const std::string written = CktNotesXhtmlWriter::Write(text, {});
    std::string stored;
    for (size_t at = 0; at < written.size(); ++at) {
        stored += written[at];
        // A break goes in only where the latest '<' before this '>' also starts the latest "</",
        // which means an end tag has just closed. In "<b>Beta</b>" the first '>' fails, as its '<'
        // starts no "</", and the second passes.
        if (written[at] == '>' && written.rfind("</", at) != std::string::npos && written.rfind('<', at) == written.rfind("</", at))
            stored += "\r\n";
    }
    // Both checks make sure the breaks landed where they matter: before a run that starts with a
    // space, and before a run that is nothing but a space. There "\r\n " has to read as one space,
    // neither lost nor doubled.
    ASSERT_NE(std::string::npos, stored.find("</b>\r\n Gamma")) << stored;
    ASSERT_NE(std::string::npos, stored.find("</a>\r\n <a")) << stored;
    EXPECT_EQ(text, ReadNotes(stored)) << stored;

    // Any other line break in a text is white space, never a paragraph of its own.
    EXPECT_EQ("one two three", ReadNotes(Wrap("<p>one\ntwo\r\nthree</p>")).GetPlainText());
}

// A tab after one character once ended the program whenever its notes were shown.
TEST(CktNotesXhtmlTest, TabsReadBackWhereverTheyStand)
{
    // U+00A0 in UTF-8, two bytes for one character.
    const std::string nbsp = "\xC2\xA0";
    // A stored tab is four no-break spaces and one plain space. Fewer of them stay spaces: "1",
    // one no-break space and " x" read as "1  x".
    const std::string tab = nbsp + nbsp + nbsp + nbsp + " ";
    const struct {
        std::string stored;
        const char* plain;
    } stored[] = {
        {"1" + tab + "x", "1\tx"}, {tab + "x", "\tx"}, {"ab" + tab + "x", "ab\tx"}, {"1" + nbsp + " x", "1  x"}, {"1" + nbsp, "1 "},
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(c.plain, ReadNotes(Wrap("<p>" + c.stored + "</p>")).GetPlainText());
    }
    // These go through the writer and back without Normalize. A space beside a tab must neither be
    // swallowed by it nor change its place, and two tabs in a row must stay two.
    for (const char* typed : {"1\tx", "\t", "x\t", "\t\t1", "a \tb", "a\t b", "1\t2\t3"}) {
        SCOPED_TRACE(typed);
        const CktNotesRichText text{{NotesParagraph({NotesRun(typed)})}, {}};
        EXPECT_EQ(text, ReadNotes(CktNotesXhtmlWriter::Write(text, {})));
    }
}

TEST(CktNotesXhtmlTest, WrittenFormKeepsTheStoredConventions)
{
    // Family and size equal to the writer's defaults are expected to leave no trace in the markup,
    // while 14.5 differs and is written.
    CktNotesTextFormat defaults;
    defaults.family = "Helvetica";
    defaults.size = 12.0;
    CktNotesTextFormat larger;
    larger.size = 14.5;
    CktNotesTextFormat topicLink;
    topicLink.link = "tltopic://#ap:TopicId(%22A%22)?name=R%26D";
    const CktNotesRichText text{{NotesParagraph({NotesRun("a  b\tc", defaults), NotesRun("big", larger), NotesRun("t", topicLink)})}, {}};
    const std::string xhtml = CktNotesXhtmlWriter::Write(text, {});
    // Position 0 means the output starts with the root element and goes straight into the first
    // paragraph.
    EXPECT_EQ(0u, xhtml.find("<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>"));
    EXPECT_EQ(std::string::npos, xhtml.find("DOCTYPE"));
    EXPECT_EQ(std::string::npos, xhtml.find("<body"));
    EXPECT_EQ(std::string::npos, xhtml.find("Helvetica"));
    EXPECT_EQ(std::string::npos, xhtml.find("12.0pt"));
    // Two spaces become a no-break space and a plain one, and the tab becomes four no-break spaces
    // and a plain one, so XHTML white space rules can't collapse them.
    EXPECT_NE(std::string::npos, xhtml.find("a\xC2\xA0 b\xC2\xA0\xC2\xA0\xC2\xA0\xC2\xA0 c"));
    EXPECT_NE(std::string::npos, xhtml.find("font-size:14.5pt"));
    // The editor's scheme is dropped and the name moves to its own attribute. Percent escapes are
    // decoded first and markup escapes applied after: %22 becomes a quote and then &quot;, %26
    // becomes an ampersand and then &amp;.
    EXPECT_NE(std::string::npos, xhtml.find("<a href=\"#ap:TopicId(&quot;A&quot;)\" name=\"R&amp;D\">t</a>"));
}

TEST(CktNotesXhtmlTest, LinksLoadInTheEditorsForms)
{
    struct Case {
        const char* href;
        const char* name;
        // The editor's link begins with the first and ends with the second.
        const char* begins;
        const char* ends;
    };
    const Case cases[] = {
        {"#xpointer(/descendant-or-self::ap:Topic[@OId='A1'])", "Plan", "tltopic://#xpointer(", "?name=Plan"},
        {"Other Map.tlap#xpointer(/descendant-or-self::ap:Topic[@OId='A1'])", "100% ?name=x", "tltopic://Other%20Map.tlap#",
         "?name=100%25%20?name=x"},
        {"https://example.org/x", "", "https://example.org/x", "x"},
        {"mailto:someone@example.org", "", "mailto:someone@example.org", "g"},
        {"docs/plan.txt", "", "tlfile://docs/plan.txt", "t"},
        {"/home/u/a b.pdf", "", "tlfile:///home/u/a b.pdf", "f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.href);
        const std::string editor = CktNotesLinkForms::ToEditor(c.href, c.name);
        EXPECT_EQ(0u, editor.find(c.begins)) << editor;
        // The last occurrence of the ending has to sit exactly its own length before the end of
        // the string.
        EXPECT_EQ(editor.size() - std::string(c.ends).size(), editor.rfind(c.ends)) << editor;
        std::string href;
        std::string name;
        // The way back must restore both parts exactly. For "Other Map.tlap" the %20 turns into a
        // space again, and the name comes back as "100% ?name=x", cut at the first "?name=" only.
        CktNotesLinkForms::FromEditor(editor, href, name);
        EXPECT_EQ(c.href, href);
        EXPECT_EQ(c.name, name);
    }
    // A topic link shows its name, file and mail links show their decoded address, and a web
    // address stays as it stands, with its %20.
    EXPECT_EQ("Plan", CktNotesLinkForms::Tooltip("tltopic://#ap:TopicId(%22A1%22)?name=Plan"));
    EXPECT_EQ("docs/a b.txt", CktNotesLinkForms::Tooltip("tlfile://docs/a%20b.txt"));
    EXPECT_EQ("mailto:a b@example.org", CktNotesLinkForms::Tooltip("mailto:a%20b@example.org"));
    EXPECT_EQ("https://example.org/%20", CktNotesLinkForms::Tooltip("https://example.org/%20"));
    // File and topic addresses come back decoded, in double quotes and without the name part; a
    // web link gives an empty string.
    EXPECT_EQ("\"docs/a b.txt\"", CktNotesLinkForms::OpenAddress("tlfile://docs/a%20b.txt"));
    EXPECT_EQ("\"#ap:TopicId(\"A1\")\"", CktNotesLinkForms::OpenAddress("tltopic://#ap:TopicId(%22A1%22)?name=Plan"));
    EXPECT_EQ("", CktNotesLinkForms::OpenAddress("https://example.org/"));
}

TEST(CktNotesXhtmlTest, PrePassRewritesStylesAsTheLoaderHandsThemOn)
{
    // In a table cell a padding of 0.5pt becomes 1.0px, with or without the space before the unit
    // or the closing semicolon, and the given border colour is appended.
    EXPECT_EQ("padding:1.0px; border-color: #000000;", CktNotesXhtmlReader::PrePassStyle("td", "padding: 0.5 pt", "#000000"));
    EXPECT_EQ("padding:1.0px; border-color: #ff0000;", CktNotesXhtmlReader::PrePassStyle("td", "padding: 0.5pt;", "#ff0000"));
    // Other sizes only change their unit: 2pt becomes 2px with the number kept.
    EXPECT_EQ("padding: 2px; border-color: #000000;", CktNotesXhtmlReader::PrePassStyle("td", "padding: 2pt;", "#000000"));
    // A style that already names a border colour keeps it, and an empty style stays empty instead
    // of gaining one.
    EXPECT_EQ("border-color: red", CktNotesXhtmlReader::PrePassStyle("td", "border-color: red", "#000000"));
    EXPECT_EQ("", CktNotesXhtmlReader::PrePassStyle("td", "", "#000000"));
    EXPECT_EQ("font-size: 14px", CktNotesXhtmlReader::PrePassStyle("p", "font-size: 14pt", "#000000"));
    // Elements are treated differently: the same style changes its unit on "p" but is untouched on
    // "a".
    EXPECT_EQ("font-size: 14pt", CktNotesXhtmlReader::PrePassStyle("a", "font-size: 14pt", "#000000"));

    CktNotesXhtmlReader::ImageMap map;
    const std::string first = CktNotesXhtmlReader::LoadImageSource("tlnotes://3.png", map);
    // An ASSERT, because the next line dereferences begin(), which an empty map doesn't allow.
    ASSERT_EQ(1u, map.size());
    const std::string key = map.begin()->first;
    EXPECT_EQ(36u, key.size());
    EXPECT_EQ(key, first.substr(10, 36));
    EXPECT_EQ("tlnotes://" + key + ".3.png", first);
    // Asking again for the same source reuses its key, so the map still holds one entry at the
    // end; the http source passes unchanged and adds none.
    EXPECT_EQ(first, CktNotesXhtmlReader::LoadImageSource("tlnotes://3.png", map));
    EXPECT_EQ("http://example.org/a.png", CktNotesXhtmlReader::LoadImageSource("http://example.org/a.png", map));
    EXPECT_EQ(1u, map.size());
}

TEST(CktNotesXhtmlTest, ForeignMarkupReadsInADegradedForm)
{
    const CktNotesRichText text = ReadNotes(Wrap(
        "<head><title>T</title><style>p{}</style></head><body>\n"
        "<p style=\"font-size: 14pt\">Big<br/>line</p>\n"
        "<font face=\"Courier, mono\" color=\"#00ff00\" size=\"5\">f</font>"
        "<ol><li>one<ul><li>deep</li></ul></li></ol>"
        "<table bordercolor=\"#ff0000\"><tr><td style=\"padding: 0.5pt\">a</td><td>b</td></tr><tr><td>c</td></tr></table>"
        "<strong>s</strong><em>e</em><span style=\"font-weight:700; color: rgb(0, 0, 255)\">w</span></body>"));
    ASSERT_GE(text.paragraphs.size(), 8u);
    // Title and style sheet text vanish, and <br/> starts a new paragraph. Each list item and
    // table row is a paragraph, with cells parted by a tab. The three inline elements after the
    // table share the last one, which makes eight.
    EXPECT_EQ("Big\nline\nf\none\ndeep\na\tb\nc\nsew", text.GetPlainText());
    EXPECT_EQ(14.0, text.paragraphs[0].runs[0].format.size);
    // The part after <br/> keeps the format of the paragraph it was split from.
    EXPECT_EQ(14.0, text.paragraphs[1].runs[0].format.size);
    // Of a list of families the first is taken, and HTML font size 5 reads as 18 points.
    EXPECT_EQ("Courier", text.paragraphs[2].runs[0].format.family);
    EXPECT_EQ(18.0, text.paragraphs[2].runs[0].format.size);
    EXPECT_EQ(0x00FF00u, text.paragraphs[2].runs[0].format.color);
    EXPECT_TRUE(text.paragraphs[3].bullet);
    EXPECT_TRUE(text.paragraphs[4].bullet);
    // The inner list is one level deeper than "one" and is indented by 36.
    EXPECT_EQ(36.0, text.paragraphs[4].indent);
    const CktNotesParagraph& last = text.paragraphs.back();
    ASSERT_EQ(3u, last.runs.size());
    EXPECT_TRUE(last.runs[0].format.bold);
    EXPECT_TRUE(last.runs[1].format.italic);
    EXPECT_TRUE(last.runs[2].format.bold);
    EXPECT_EQ(0x0000FFu, last.runs[2].format.color);
}

TEST(CktNotesXhtmlTest, HostileNotesAreContained)
{
    // Not well-formed, an external entity, and nesting beyond the reader's bound: no text.
    std::string deep;
    for (int i = 0; i < 3000; ++i)
        deep += "<b>";
    for (const std::string& bad : {std::string("<html><p>open"),
                                   std::string("<!DOCTYPE html [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><html>&x;</html>"),
                                   Wrap(deep + "x")}) {
        SCOPED_TRACE(bad.substr(0, 80));
        EXPECT_TRUE(ReadNotes(bad, CktNotesXhtmlReader::Result::Failed).IsEmpty());
    }

    // Pictures from the network, the disk or a data URL are never fetched: they are left out.
    const CktNotesRichText pictures = ReadNotes(Wrap("<p>a<img src=\"http://127.0.0.1:1/x.png\"/><img src=\"file:///etc/passwd\"/>"
                                                     "<img src=\"/etc/hosts\"/><img src=\"data:image/png;base64,AAAA\"/>b</p>"));
    // Leaving out a picture puts nothing in its place and still counts as a full read, since
    // ReadNotes expects Read here.
    EXPECT_EQ("ab", pictures.GetPlainText());
    EXPECT_TRUE(pictures.pictures.empty());

    // A notes picture without a topic in process is left out as well.
    const CktNotesRichText missing = ReadNotes(Wrap("<p><img src=\"tlnotes://0.png\"/>x</p>"));
    EXPECT_EQ("x", missing.GetPlainText());

    // Ten megabytes of text read whole and in linear time; more than the bound is cut.
    const std::string big(10u << 20, 'x');
    EXPECT_EQ(big.size(), ReadNotes(Wrap("<p>" + big + "</p>")).GetPlainText().size());
    const std::string huge(CktNotesXhtmlReader::kMaxTextBytes + 10, 'y');
    // Unlike Failed, Truncated still delivers text. The two limits below require the cut to stay
    // within the bound and to lose less than 1 MiB beneath it.
    const size_t kept = ReadNotes(Wrap("<p>" + huge + "</p>"), CktNotesXhtmlReader::Result::Truncated).GetPlainText().size();
    EXPECT_LE(kept, CktNotesXhtmlReader::kMaxTextBytes);
    EXPECT_GT(kept, CktNotesXhtmlReader::kMaxTextBytes - (1u << 20));
}

// A family or link is held once however many elements and runs it reaches; longer ones than
// anyone writes are left out, and the copies runs hold are bounded as the text is.
TEST(CktNotesXhtmlTest, FamiliesAndLinksAreSharedAndBounded)
{
    // Alternating bold and plain keeps neighbours from merging, so this gives 8000 runs of one
    // character each.
    std::string runs;
    for (int i = 0; i < 4000; ++i)
        runs += "<b>x</b>y";
    const std::string longFamily(1u << 20, 'F');
    // One copy of this 1 MiB name per run would take about 8 GB. The name is dropped and reported
    // as Truncated, yet all 8000 characters of text remain.
    const CktNotesRichText family =
        ReadNotes(Wrap("<p><span style=\"font-family:" + longFamily + "\">" + runs + "</span></p>"), CktNotesXhtmlReader::Result::Truncated);
    EXPECT_EQ(8000u, family.GetPlainText().size());
    for (const CktNotesRun& run : family.paragraphs[0].runs)
        EXPECT_EQ("", run.format.family);

    std::string open;
    std::string close;
    // This depth has to stay below the reader's nesting bound, because the nested read further
    // down expects a full result.
    for (int i = 0; i < 1900; ++i) {
        open += "<span>";
        close += "</span>";
    }
    const std::string hugeLink = "https://example.org/" + std::string(1u << 20, 'a');
    const CktNotesRichText huge = ReadNotes(Wrap("<p><a href=\"" + hugeLink + "\">" + open + "x" + close + "</a></p>"),
                                            CktNotesXhtmlReader::Result::Truncated);
    ASSERT_EQ(1u, huge.paragraphs[0].runs.size());
    EXPECT_EQ("", huge.paragraphs[0].runs[0].format.link);

    // A long link a user may paste stays whole through deep nesting.
    const std::string longLink = "https://example.org/" + std::string(60u << 10, 'b');
    const CktNotesRichText nested = ReadNotes(Wrap("<p><a href=\"" + longLink + "\">" + open + "x" + close + "</a> y</p>"));
    ASSERT_EQ(2u, nested.paragraphs[0].runs.size());
    EXPECT_EQ(longLink, nested.paragraphs[0].runs[0].format.link);

    // Each run keeps its own copy: beyond the text's bound the rest is left out.
    const CktNotesRichText many =
        ReadNotes(Wrap("<p><a href=\"" + longLink + "\">" + runs + "</a></p>"), CktNotesXhtmlReader::Result::Truncated);
    size_t copied = 0;
    for (const CktNotesRun& run : many.paragraphs[0].runs)
        copied += run.format.link.size();
    EXPECT_LE(copied, CktNotesXhtmlReader::kMaxTextBytes);
    // The lower limit catches a reader that meets the bound by dropping the link from far more
    // runs than needed.
    EXPECT_GT(copied, CktNotesXhtmlReader::kMaxTextBytes / 2);
}

}  // namespace
}  // namespace ThoughtLoomTest

/*
 * Turns rich text into one XHTML string by appending to it from front to back. Write walks the
 * paragraphs, opening and closing lists as it goes, and hands each run to NotesWriterRun, which
 * wraps the run's text or picture in link, span and b/i/u tags. Text goes through EscapeText and
 * attribute values through NotesWriterAttribute, because the two need different escaping. Nothing
 * is kept between calls.
 */
#include "CktNotesXhtmlWriter.h"

#include "CktNotesLinkForms.h"

#include <cstdio>

namespace {

// Drops control bytes, tabs and line breaks included. The unsigned cast keeps bytes from 0x80 up,
// so UTF-8 sequences pass whole where char is signed.
std::string NotesWriterAttribute(const std::string& value)
{
    std::string out;
    for (char c : value) {
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (static_cast<unsigned char>(c) >= 0x20)
            out += c;
    }
    return out;
}

std::string NotesWriterColor(uint32_t color)
{
    // Exactly "#", six digits and the terminator; the mask below keeps a set high byte from
    // needing more.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", color & 0xFFFFFFu);
    return text;
}

std::string NotesWriterPoints(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1fpt", value);
    return text;
}

// Returns the whole attribute with its leading space, or nothing, so the caller can append it
// straight after the tag name. Alignment 2 with indent 36 gives text-align:center;
// margin-left:36.0pt. Alignment 0 and values outside the table write no text-align.
std::string NotesWriterParagraphStyle(const CktNotesParagraph& paragraph)
{
    static const char* const alignments[] = {"left", "right", "center", "justify"};
    std::string style;
    if (paragraph.alignment > 0 && paragraph.alignment < 4)
        style += std::string("text-align:") + alignments[paragraph.alignment];
    if (paragraph.indent > 0.0)
        style += (style.empty() ? "" : "; ") + std::string("margin-left:") + NotesWriterPoints(paragraph.indent);
    return style.empty() ? std::string() : " style=\"" + style + "\"";
}

void NotesWriterRun(const CktNotesRun& run, const std::vector<std::string>& sources, std::string& out)
{
    const CktNotesTextFormat& format = run.format;
    // Each end tag is put in front of those already here, so the elements close in reverse order:
    // bold and italic open as <b><i> and close as </i></b>.
    std::string close;
    if (!format.link.empty()) {
        std::string href;
        std::string name;
        CktNotesLinkForms::FromEditor(format.link, href, name);
        out += "<a href=\"" + NotesWriterAttribute(href) + "\"";
        if (CktNotesLinkForms::IsTopicLink(format.link))
            out += " name=\"" + NotesWriterAttribute(name) + "\"";
        out += ">";
        close = "</a>" + close;
    }
    std::string style;
    auto add = [&style](const std::string& part) { style += (style.empty() ? "" : "; ") + part; };
    if (!format.family.empty() && format.family != CktNotesXhtmlWriter::kDefaultFamily)
        add("font-family:" + format.family);
    if (format.size > 0.0 && format.size != CktNotesXhtmlWriter::kDefaultSize)
        add("font-size:" + NotesWriterPoints(format.size));
    if (format.hasColor)
        add("color:" + NotesWriterColor(format.color));
    if (format.hasBackground)
        add("background-color:" + NotesWriterColor(format.background));
    if (!style.empty()) {
        // The style is escaped once, as a whole, so a quote in the family name cannot end the
        // attribute early.
        out += "<span style=\"" + NotesWriterAttribute(style) + "\">";
        close = "</span>" + close;
    }
    if (format.bold) {
        out += "<b>";
        close = "</b>" + close;
    }
    if (format.italic) {
        out += "<i>";
        close = "</i>" + close;
    }
    if (format.underline) {
        out += "<u>";
        close = "</u>" + close;
    }
    // A negative index marks a text run. A picture with no source writes no img, but its
    // surrounding tags are still written.
    if (run.picture >= 0) {
        if (static_cast<size_t>(run.picture) < sources.size() && !sources[static_cast<size_t>(run.picture)].empty())
            out += "<img src=\"" + NotesWriterAttribute(sources[static_cast<size_t>(run.picture)]) + "\"/>";
    } else {
        out += CktNotesXhtmlWriter::EscapeText(run.text);
    }
    out += close;
}

}  // namespace

std::string CktNotesXhtmlWriter::EscapeText(const std::string& text)
{
    static const std::string nbsp = "\xC2\xA0";
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        // The look-ahead stops at the end of this run's text, so a final space stays plain even if
        // the next run starts with one. Three spaces become two no-break spaces and a plain one.
        if (c == ' ') {
            // Every space of a run but its last is a no-break space.
            out += index + 1 < text.size() && text[index + 1] == ' ' ? nbsp : std::string(" ");
        } else if (c == '\t') {
            out += nbsp + nbsp + nbsp + nbsp + " ";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Not allowed in XML; the paragraph structure carries the line breaks.
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

std::string CktNotesXhtmlWriter::Write(const CktNotesRichText& text, const std::vector<std::string>& pictureSources)
{
    std::string out = "<html xmlns=\"http://www.w3.org/1999/xhtml\">";
    bool inList = false;
    for (const CktNotesParagraph& paragraph : text.paragraphs) {
        // Acts only when the bullet state changes, so neighbouring bulleted paragraphs share one
        // ul.
        if (paragraph.bullet != inList) {
            out += paragraph.bullet ? "<ul>" : "</ul>";
            inList = paragraph.bullet;
        }
        const char* tag = paragraph.bullet ? "li" : "p";
        out += std::string("<") + tag + NotesWriterParagraphStyle(paragraph) + ">";
        for (const CktNotesRun& run : paragraph.runs)
            NotesWriterRun(run, pictureSources, out);
        out += std::string("</") + tag + ">";
    }
    // A list that reaches the last paragraph has no later change to close it.
    if (inList)
        out += "</ul>";
    out += "</html>";
    return out;
}

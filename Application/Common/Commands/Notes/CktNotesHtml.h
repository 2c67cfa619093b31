// Notes as HTML for other programs: the notes XHTML of rich text as an HTML document, and HTML
// from another program (a browser, a word processor) read into rich text. HTML need not be
// well-formed XML: it is first tidied into XHTML (unclosed and empty elements closed, entities
// made characters, comments, declarations, scripts, styles and foreign prefixes dropped), then
// read by the notes XHTML reader, with no picture taken from it.
#pragma once

#include "CktNotesRichText.h"

#include <cstddef>
#include <string>

class CktNotesHtml {
public:
    // Larger HTML is not read.
    static constexpr size_t kMaxHtmlBytes = 32u << 20;

    // A UTF-8 HTML document of the text, pictures left out.
    static std::string Write(const CktNotesRichText& text);
    // The text the HTML holds (UTF-8, or UTF-16 with a byte-order mark); false when there is none
    // to read.
    static bool Read(const std::string& html, CktNotesRichText& text);
    // The HTML as well-formed XHTML: an html element in the XHTML namespace around the content.
    static std::string ToXhtml(const std::string& html);
};

// Writes the editor's rich text as the XHTML of notes: an html element in the XHTML namespace
// holding p elements (ul with li for bulleted paragraphs), spans for family, size and colours,
// b, i and u, links in their stored forms and pictures by their notes URIs. Runs of spaces keep
// their last space and have the others written as no-break spaces; a tab is four no-break spaces
// and a space. The notes default family and size are not written.
#pragma once

#include "CktNotesRichText.h"

#include <string>
#include <vector>

class CktNotesXhtmlWriter {
public:
    static constexpr const char* kDefaultFamily = "Helvetica";
    static constexpr double kDefaultSize = 12.0;

    // Picture i is written with source pictureSources[i]; a picture without a source is left out.
    static std::string Write(const CktNotesRichText& text, const std::vector<std::string>& pictureSources);
    // The text of one run as it is written.
    static std::string EscapeText(const std::string& text);
};

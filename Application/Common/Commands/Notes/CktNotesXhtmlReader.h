// Reads the XHTML of notes into the editor's rich text: paragraphs, line breaks, bold, italic,
// underline, spans and font elements with family, size, colour and background, links in the
// editor's forms, pictures from the map's own notes entries, bulleted lists, alignment and
// indents, and tables as lines of tab-separated cells. The XHTML is outside input: it is read by
// the XML layer's safe reader, a picture is taken only from a "tlnotes" source of the topic in
// process, and text and pictures are bounded.
#pragma once

#include "CktNotesRichText.h"

#include <cstddef>
#include <map>
#include <string>

class CktNotesXhtmlReader {
public:
    // Image key -> notes reference (index "." extension).
    using ImageMap = std::map<std::string, std::string>;

    static constexpr size_t kMaxTextBytes = 16u << 20;
    static constexpr size_t kMaxPictures = 256;
    static constexpr size_t kMaxPictureBytes = 64u << 20;
    // Longer font families and link addresses than anyone writes: they are left out and the
    // notes count as truncated.
    static constexpr size_t kMaxFamilyBytes = 256;
    static constexpr size_t kMaxLinkBytes = 64u << 10;

    enum class Result {
        Read,
        // Read up to a limit: the rest was left out.
        Truncated,
        // Not well-formed: the text is empty.
        Failed
    };

    // Fills the text from the XHTML. The image map gains a key for every notes reference that
    // has none yet; a reference already in it keeps its key.
    static Result Read(const std::string& xhtml, CktNotesRichText& text, ImageMap& imageMap);

    // The style of an element as the loader hands it on: in a td, the border colour of its
    // table is added and a width under one point raised to one; in any element but a, the
    // first "pt" becomes "px". Both units are read as points.
    static std::string PrePassStyle(const std::string& element, const std::string& style, const std::string& borderColor);
    // The loaded form of a picture source: "tlnotes://" + image key + "." + reference for a
    // notes source (the key reused or made and added to the map); other sources unchanged.
    static std::string LoadImageSource(const std::string& src, ImageMap& imageMap);
    // A new image key: an upper-case UUID text.
    static std::string MakeImageKey();
};

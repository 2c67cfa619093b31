// The notes of a topic as the notes editor holds them: paragraphs of formatted runs, with the
// pictures the runs refer to. Text is UTF-8; links are in the editor's forms (see
// CktNotesLinkForms) and a picture is named by its image key and notes reference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CktNotesTextFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Empty for the notes default family.
    std::string family;
    // Points; 0 for the notes default size.
    double size = 0.0;
    bool hasColor = false;
    uint32_t color = 0;  // 0xRRGGBB
    bool hasBackground = false;
    uint32_t background = 0;  // 0xRRGGBB
    std::string link;

    bool operator==(const CktNotesTextFormat&) const = default;
};

struct CktNotesRun {
    std::string text;
    CktNotesTextFormat format;
    // Index into the pictures, or -1 for text; a picture run has no text.
    int32_t picture = -1;

    bool operator==(const CktNotesRun&) const = default;
};

struct CktNotesParagraph {
    // 0 left, 1 right, 2 centre, 3 justified.
    int32_t alignment = 0;
    // Head indent in points.
    double indent = 0.0;
    bool bullet = false;
    std::vector<CktNotesRun> runs;

    bool operator==(const CktNotesParagraph&) const = default;
};

struct CktNotesPicture {
    // "<image key>.<notes reference>" for a picture of the notes, empty for a new one.
    std::string name;
    // The encoded picture and its type ("png", "jpeg", ...).
    std::vector<unsigned char> bytes;
    std::string extension;

    bool operator==(const CktNotesPicture&) const = default;
};

class CktNotesRichText {
public:
    std::vector<CktNotesParagraph> paragraphs;
    std::vector<CktNotesPicture> pictures;

    bool operator==(const CktNotesRichText&) const = default;

    // No paragraph with a character or a picture.
    bool IsEmpty() const;
    // The text with a line break between paragraphs; a picture is U+FFFC.
    std::string GetPlainText() const;
    // Joins neighbouring text runs of one format and drops empty text runs.
    void Normalize();
};

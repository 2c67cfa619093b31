// Brings the pictures of the edited notes into the topic's notes entries before the XHTML is
// written: a picture loaded from an entry keeps that entry, a new picture gets a new entry (in
// the first free slot), and entries no picture uses any more are removed.
#pragma once

#include "CktNotesXhtmlReader.h"

#include <string>
#include <vector>

class CktNotesGroupProperty;

class CktNotesImageStore {
public:
    // Answers the notes URI of each picture ("" for one that is not stored). A new picture is
    // renamed to its image key and reference and the key is added to the image map, so that a
    // later save keeps it.
    static std::vector<std::string> Store(CktNotesRichText& text, CktNotesXhtmlReader::ImageMap& imageMap, CktNotesGroupProperty* notes);
};

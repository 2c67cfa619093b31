// Images that come with documents: the preview picture a map file carries.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CktGraphicsImage;

class CktImageAdditions {
public:
    // The largest preview picture read.
    static constexpr size_t kMaximumPreviewLength = 32u * 1024u * 1024u;

    // The "Preview.png" entry of the map file at the path as a new image; none when the file
    // cannot be read as an archive, has no such entry, or the entry is empty, too large or no
    // picture.
    static CktGraphicsImage* ImageFromDocumentPreview(const CString& path);
    // The bytes of that entry, undecoded; false when there are none. Safe on any thread.
    static bool ReadDocumentPreview(const CString& path, std::vector<uint8_t>& bytes);
};

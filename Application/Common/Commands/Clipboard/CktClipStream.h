// The internal clip stream: an 84-byte little-endian header ("TLIC"), the parent-map and
// renewal-map entries, then the payload (the clip as UTF-16 XML, or a picture's bytes). A
// stream from the pasteboard is outside input: every count, offset and length of its header
// is checked against the stream's length before anything is taken from it.
#pragma once

#include "CktId.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CktClipStream {
public:
    static constexpr uint32_t Magic = 0x544C4943;
    static constexpr uint32_t HeaderSize = 84;
    static constexpr uint32_t EntrySize = 32;

    // Clip kinds.
    static constexpr uint32_t KindTopics = 0x1;
    static constexpr uint32_t KindBoundary = 0x2;
    static constexpr uint32_t KindMarker = 0x4;
    static constexpr uint32_t KindPngImage = 0x10000;
    static constexpr uint32_t KindMetafileImage = 0x20000;
    static constexpr uint32_t KindIconImage = 0x40000;
    static constexpr uint32_t ObjectKinds = KindTopics | KindBoundary | KindMarker;
    static constexpr uint32_t ImageKinds = 0x70000;

    enum EktReadResult { kReadOk, kReadNotAClip, kReadDamaged };

    using CktIdPairs = std::vector<std::pair<CktId, CktId>>;

    uint32_t kind = 0;
    CktId sourceMapId;
    CktId clipboardId;
    CktId instanceId;
    CktIdPairs parents;   // object id, parent id
    CktIdPairs renewals;  // old id, new id
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;

    // The header and both maps; the payload follows them.
    std::vector<unsigned char> WriteHeader() const;
    // Reads the header and the maps; the payload is [payloadOffset, length). A stream with
    // another magic is no clip; a header whose kind, counts or offsets do not fit the stream's
    // length is damaged. Either way nothing is kept.
    EktReadResult Read(const unsigned char* bytes, size_t length, size_t& payloadOffset);
    // The kind alone, from a header that reads whole; 0 otherwise.
    static uint32_t ReadKind(const unsigned char* bytes, size_t length);
    static bool IsKnownKind(uint32_t kind);
};

// The values of the Primitive type "HyperlinkType";
// CktHyperlinkTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktHyperlinkType : int32_t {
    kHyperlinkTypeUnknown = 1,
    kHyperlinkTypeDocumentHyperlink = 2,
    kHyperlinkTypeWebHyperlink = 3
};

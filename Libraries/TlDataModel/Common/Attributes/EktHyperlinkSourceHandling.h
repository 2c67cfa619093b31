// The values of the Primitive type "HyperlinkSourceHandling";
// CktHyperlinkSourceHandlingAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktHyperlinkSourceHandling : int32_t {
    kHyperlinkSourceHandlingCopySource = 1,
    kHyperlinkSourceHandlingLinkToSource = 2,
    kHyperlinkSourceHandlingKeepLink = 3
};

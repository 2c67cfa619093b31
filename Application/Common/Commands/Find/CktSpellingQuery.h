// One spelling request of a map window: the word being answered, its replacement, what is
// checked (bit 0 topic texts, bit 2 notes), where (0 map, 1 main tree, 2 branch of the start
// topic) and whether collapsed branches are left out (1).
#pragma once

#include "CString.h"

#include <cstdint>

struct CktSpellingQuery {
    enum : uint32_t { kCheckTopicText = 1, kCheckNotes = 4, kCheckAll = 65535 };
    enum : int32_t { kScopeMap = 0, kScopeMainTree = 1, kScopeBranch = 2 };

    CString word;
    CString replacement;
    uint32_t extra = 0;
    uint32_t checkMask = kCheckTopicText;
    int32_t scope = kScopeMap;
    int32_t collapsedMode = 0;
};

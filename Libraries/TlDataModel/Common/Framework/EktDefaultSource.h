// Where the default of a typed value is looked up, and which step supplied it.
#pragma once

#include <cstdint>

enum EktDefaultSource : int32_t {
    kDefaultSourceStyle = 0,
    kDefaultSourceParent = 1,
    kDefaultSourceParentThenStyle = 2,
    kDefaultSourceParentThenParentStyle = 3,
    kDefaultSourceAncestors = 4,
    kDefaultSourceAncestorsThenStyle = 5,
    kDefaultSourceAncestorsThenParentStyle = 6
};

enum EktDefaultSourceUsed : int32_t {
    kDefaultSourceUsedNotLookedUp = 0,
    kDefaultSourceUsedNone = 1,
    kDefaultSourceUsedStyle = 2,
    kDefaultSourceUsedAncestors = 3,
    kDefaultSourceUsedParent = 4,
    kDefaultSourceUsedParentStyle = 5
};

// How a delta is applied: the direction (undo or redo) and the kind of the last delta applied,
// which decides whether an application replaces the selection or extends it.
#pragma once

#include <cstdint>

enum EktDeltaApplicationDirection : int32_t {
    // A group runs from its head to its tail; a change takes its value after the change.
    kDeltaApplicationRollforward = 0,
    // A group runs from its tail to its head; a change takes its value before the change.
    kDeltaApplicationRollback = 1
};

enum EktDeltaApplicationContext : int32_t {
    kDeltaApplicationContextNone = 0,
    kDeltaApplicationContextAdded = 1,
    kDeltaApplicationContextRemoved = 2,
    kDeltaApplicationContextChanged = 3
};

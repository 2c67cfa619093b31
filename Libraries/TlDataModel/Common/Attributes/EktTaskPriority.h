// The values of the Primitive type "TaskPriority";
// CktTaskPriorityAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktTaskPriority : int32_t {
    kTaskPriorityPrio1 = 1,
    kTaskPriorityPrio2 = 2,
    kTaskPriorityPrio3 = 3,
    kTaskPriorityPrio4 = 4,
    kTaskPriorityPrio5 = 5,
    kTaskPriorityPrio6 = 6,
    kTaskPriorityPrio7 = 7,
    kTaskPriorityPrio8 = 8,
    kTaskPriorityPrio9 = 9
};

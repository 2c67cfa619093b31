// The values of the Primitive type "SubTopicsVerticalAlignment";
// CktSubTopicsVerticalAlignmentAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktSubTopicsVerticalAlignment : int32_t {
    kSubTopicsVerticalAlignmentLeft = 1,
    kSubTopicsVerticalAlignmentRight = 2,
    kSubTopicsVerticalAlignmentMiddle = 3
};

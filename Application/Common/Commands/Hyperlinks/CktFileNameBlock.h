// The file-name block of the file-name flavour inside the program: u32 offset of the first
// name (16), i32 x and y (0), a non-client byte (0), a wide byte (1), two zero bytes, then each
// path as UTF-16 code units ending in a 16-bit zero, then one more 16-bit zero.
#pragma once

#include "CString.h"

#include <vector>

class CktFileNameBlock {
public:
    static std::vector<unsigned char> Make(const std::vector<CString>& fileNames);
    // False, leaving the list empty, for a block whose offset or names run past its end.
    static bool Parse(const std::vector<unsigned char>& block, std::vector<CString>& fileNames);
};

// The values of the Primitive type "ImageTileOption";
// CktImageTileOptionAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktImageTileOption : int32_t {
    kImageTileOptionCenter = 1,
    kImageTileOptionStretchFit = 2,
    kImageTileOptionNoFlip = 3,
    kImageTileOptionFlipX = 4,
    kImageTileOptionFlipY = 5,
    kImageTileOptionFlipXY = 6
};

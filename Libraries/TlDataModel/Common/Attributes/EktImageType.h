// The values of the Primitive type "ImageType";
// CktImageTypeAttribute reads and writes their texts.
#pragma once

#include <cstdint>

enum EktImageType : int32_t {
    kImageTypePngImage = 1,
    kImageTypeMetafileImage = 2,
    kImageTypeIconImage = 3
};

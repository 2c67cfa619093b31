// Image destinations of the Image I/O stand-in: one image encoded in a type with its resolution.
#pragma once

#include <Quartz/CGImage.h>

#include <cstdint>
#include <string>
#include <vector>

// The types that can be written: PNG, JPEG, TIFF, BMP, ICO.
const std::vector<std::string>& CGImageDestinationCopyTypeIdentifiers();

// The encoding of the image in the type with the resolution (dots per inch, written by the
// formats that hold one); false when the type cannot be written or the image not encoded.
bool CGImageDestinationEncode(CGImageRef image, const char* type, float dpiWidth, float dpiHeight, std::vector<uint8_t>& data);

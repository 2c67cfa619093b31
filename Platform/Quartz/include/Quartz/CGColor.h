// Colour spaces and colours of the Quartz stand-in. Only RGB spaces exist; every colour holds red,
// green, blue and alpha.
#pragma once

#include <Quartz/CGGeometry.h>

struct CGColorSpace;
typedef CGColorSpace* CGColorSpaceRef;
struct CGColor;
typedef CGColor* CGColorRef;

// Names of the colour spaces that can be made by name.
extern const char* const kCGColorSpaceGenericRGB;
extern const char* const kCGColorSpaceSRGB;

// Every object made here starts with one reference, held by its creator.
CGColorSpaceRef CGColorSpaceCreateWithName(const char* name);  // null for an unknown name
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
void CGColorSpaceRelease(CGColorSpaceRef space);
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);
// Spaces made by the same name are equal.
bool CGColorSpaceEqualToColorSpace(CGColorSpaceRef a, CGColorSpaceRef b);

// components: red, green, blue, alpha. Null without a space or components.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components);
CGColorRef CGColorCreateCopy(CGColorRef color);
CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha);
CGColorRef CGColorRetain(CGColorRef color);
void CGColorRelease(CGColorRef color);
// Same colour space and equal components.
bool CGColorEqualToColor(CGColorRef a, CGColorRef b);
size_t CGColorGetNumberOfComponents(CGColorRef color);
const CGFloat* CGColorGetComponents(CGColorRef color);
CGFloat CGColorGetAlpha(CGColorRef color);
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color);

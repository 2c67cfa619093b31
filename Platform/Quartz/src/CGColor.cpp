/*
 * Reference-counted colours and colour spaces for the Quartz layer. A colour holds one reference
 * on its space and gives it back when its own last reference goes, so a space lives at least as
 * long as the colours made with it. Components are stored as given; nothing here converts between
 * spaces.
 */
#include "QuartzInternal.h"

#include <atomic>
#include <cstring>

const char* const kCGColorSpaceGenericRGB = "kCGColorSpaceGenericRGB";
const char* const kCGColorSpaceSRGB = "kCGColorSpaceSRGB";

// A space is no more than its model number, so two spaces created separately count as equal when
// their models match.
struct CGColorSpace {
    std::atomic<int> refs{1};
    int model = 0;  // 0 generic RGB, 1 sRGB, 2 device RGB
};

struct CGColor {
    std::atomic<int> refs{1};
    CGColorSpaceRef space = nullptr;
    CGFloat components[4] = {0, 0, 0, 1};
};

// The name is compared by its text, not by its address. An unknown name gives null; a known one
// gives a new object whose single reference belongs to the caller.
CGColorSpaceRef CGColorSpaceCreateWithName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    CGColorSpace* space = nullptr;
    if (std::strcmp(name, kCGColorSpaceGenericRGB) == 0) {
        space = new CGColorSpace;
        space->model = 0;
    } else if (std::strcmp(name, kCGColorSpaceSRGB) == 0) {
        space = new CGColorSpace;
        space->model = 1;
    }
    return space;
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB()
{
    CGColorSpace* space = new CGColorSpace;
    space->model = 2;
    return space;
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space)
{ return QuartzInternal::RetainObject(space); }

void CGColorSpaceRelease(CGColorSpaceRef space)
{
    if (QuartzInternal::DropReference(space))
        delete space;
}

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) { return space != nullptr ? 3 : 0; }

bool CGColorSpaceEqualToColorSpace(CGColorSpaceRef a, CGColorSpaceRef b)
{
    return a == b || (a != nullptr && b != nullptr && a->model == b->model);
}

// Reads four floats, three colour components and then alpha, although the space itself reports
// three; a shorter array would be read past its end.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components)
{
    if (space == nullptr || components == nullptr)
        return nullptr;
    CGColor* color = new CGColor;
    color->space = CGColorSpaceRetain(space);
    for (int i = 0; i < 4; ++i)
        color->components[i] = components[i];
    return color;
}

CGColorRef CGColorCreateCopy(CGColorRef color)
{
    return color != nullptr ? CGColorCreate(color->space, color->components) : nullptr;
}

CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha)
{
    if (color == nullptr)
        return nullptr;
    CGFloat components[4] = {color->components[0], color->components[1], color->components[2], alpha};
    return CGColorCreate(color->space, components);
}

CGColorRef CGColorRetain(CGColorRef color)
{ return QuartzInternal::RetainObject(color); }

void CGColorRelease(CGColorRef color)
{
    if (QuartzInternal::DropReference(color)) {
        // The space goes first, because the pointer to it is lost once the colour is deleted.
        CGColorSpaceRelease(color->space);
        delete color;
    }
}

// Components are compared exactly, without tolerance. A colour equals itself even when a component
// is NaN, since the pointers are compared first.
bool CGColorEqualToColor(CGColorRef a, CGColorRef b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || !CGColorSpaceEqualToColorSpace(a->space, b->space))
        return false;
    for (int i = 0; i < 4; ++i)
        if (a->components[i] != b->components[i])
            return false;
    return true;
}

size_t CGColorGetNumberOfComponents(CGColorRef color) { return color != nullptr ? 4 : 0; }
// The pointer leads into the colour itself, so it is valid only while the colour is alive.
const CGFloat* CGColorGetComponents(CGColorRef color) { return color != nullptr ? color->components : nullptr; }
CGFloat CGColorGetAlpha(CGColorRef color) { return color != nullptr ? color->components[3] : 0.0f; }
CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) { return color != nullptr ? color->space : nullptr; }

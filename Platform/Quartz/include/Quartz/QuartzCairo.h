// The Cairo context behind a Quartz context, for drawing that the Quartz layer does not offer
// itself (text through Pango). Its current transform maps the Quartz user space. Call it before
// each such drawing: whatever is drawn through it afterwards counts as drawn into the context.
#pragma once

#include <Quartz/CGContext.h>

typedef struct _cairo cairo_t;

// Null while the context cannot draw (closed, or its transform flattened to nothing).
cairo_t* CGContextGetCairoContext(CGContextRef context);

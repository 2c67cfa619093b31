// The Cairo context behind a Quartz context, for drawing that the Quartz layer does not offer
// itself (text through Pango). Its current transform maps the Quartz user space. Call it before
// each such drawing: whatever is drawn through it afterwards counts as drawn into the context.
#pragma once

#include <Quartz/CGContext.h>

typedef struct _cairo cairo_t;

// Null while the context cannot draw (closed, or its transform flattened to nothing).
cairo_t* CGContextGetCairoContext(CGContextRef context);

// A Quartz context that draws into what the Cairo context draws into, within its clip. Its
// device space is the Cairo context's current user space scaled by deviceScale (device pixels
// per unit), with y growing downwards; null when the Cairo context cannot draw.
CGContextRef CGContextCreateWithCairo(cairo_t* cr, CGFloat deviceScale);

// The title and author (UTF-8; empty or null leaves one out) of the document a PDF context
// writes, set before the context is closed.
void CGPDFContextSetDocumentInfo(CGContextRef context, const char* title, const char* author);

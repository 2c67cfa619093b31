/*
 * Gives the abstract preview class its virtual destructor, defined out of line.
 */
#include "CktClipboardPreviewRenderer.h"

CktClipboardPreviewRenderer::~CktClipboardPreviewRenderer() = default;

/*
 * Defines the destructor through which concrete renderers can be deleted as this base.
 */
#include "CktClipboardGraphicsRenderer.h"

CktClipboardGraphicsRenderer::~CktClipboardGraphicsRenderer() = default;

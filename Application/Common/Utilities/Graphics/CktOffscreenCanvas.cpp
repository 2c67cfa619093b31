/*
 * Gives offscreen canvases their drawing flag and an owned graphics context, which is deleted with
 * the canvas.
 */
#include "CktOffscreenCanvas.h"

#include "CktGraphicsContext.h"

CktOffscreenCanvas::CktOffscreenCanvas(int32_t kind) : m_kind(kind) {}

CktOffscreenCanvas::~CktOffscreenCanvas() { delete m_pGraphicsContext; }

bool CktOffscreenCanvas::Initialize() { return false; }

void CktOffscreenCanvas::BeginDrawing() { m_drawing = true; }

void CktOffscreenCanvas::EndDrawing() { m_drawing = false; }

CktGraphicsContext* CktOffscreenCanvas::GetGraphicsContext() { return m_pGraphicsContext; }

void CktOffscreenCanvas::SetGraphicsContext(CktGraphicsContext* context)
{
    // Setting the current context again must not delete it, or the member would point to freed
    // memory.
    if (context != m_pGraphicsContext)
        delete m_pGraphicsContext;
    m_pGraphicsContext = context;
}

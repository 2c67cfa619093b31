/*
 * Each thread has its own current cairo context, a bare pointer stored without taking a reference.
 */
#include "AppKit/TlCurrentGraphicsContext.h"

namespace TlCurrentGraphicsContextState {
thread_local cairo_t* g_pCurrent = nullptr;
}

cairo_t* TlCurrentGraphicsContext::Get() { return TlCurrentGraphicsContextState::g_pCurrent; }
void TlCurrentGraphicsContext::Set(cairo_t* context) { TlCurrentGraphicsContextState::g_pCurrent = context; }

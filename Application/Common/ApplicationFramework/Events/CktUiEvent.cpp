/*
 * Fills the same five slots from either constructor; the first stores its last two arguments
 * swapped, and GetFourth and GetFifth undo the swap for the caller.
 */
#include "CktUiEvent.h"

IMPLEMENT_RUNTIME_CLASS(CktUiEvent, CktEvent)

CktUiEvent::CktUiEvent(uint32_t id, int32_t first, int32_t second, int32_t third, int32_t fourth, int32_t fifth)
    : CktEvent(id, nullptr), m_values{first, second, third, fifth, fourth}
{
}

// Index, hit kind and code come back through GetFirst, GetSecond and GetThird; the other two
// values stay 0.
CktUiEvent::CktUiEvent(uint32_t id, CObject* object, CObject* part, int32_t index, int32_t hitKind, int32_t code)
    : CktEvent(id, object), m_values{index, hitKind, code, 0, 0}, m_pPart(part)
{
}

CktUiEvent::~CktUiEvent() = default;

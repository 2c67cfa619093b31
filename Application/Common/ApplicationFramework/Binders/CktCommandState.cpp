/*
 * Supplies an empty Initialize, so derived states override it only for setup.
 */
#include "CktCommandState.h"

IMPLEMENT_CREATABLE_CLASS(CktCommandState, CObject)

CktCommandState::CktCommandState() = default;
CktCommandState::~CktCommandState() = default;

void CktCommandState::Initialize()
{
}

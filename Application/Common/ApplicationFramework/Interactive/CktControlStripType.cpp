/*
 * Forwards name, path and kind to the interactive-object base, which holds the state.
 */
#include "CktControlStripType.h"

IMPLEMENT_RUNTIME_CLASS(CktControlStripType, CktCustomInteractiveObject)

CktControlStripType::CktControlStripType(const CString& name, const CString& path, uint32_t kind)
    : CktCustomInteractiveObject(name, path, kind)
{
}

CktControlStripType::~CktControlStripType() = default;

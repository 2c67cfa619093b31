// A registered kind of control strip; nothing of its own yet.
#pragma once

#include "CktCustomInteractiveObject.h"

class CktControlStripType : public CktCustomInteractiveObject {
    DECLARE_RUNTIME_CLASS(CktControlStripType)
public:
    CktControlStripType(const CString& name, const CString& path, uint32_t kind);
    ~CktControlStripType() override;
};

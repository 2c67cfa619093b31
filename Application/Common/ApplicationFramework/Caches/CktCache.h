// The base of every cache the application hangs on a document object or a view.
#pragma once

#include "CObject.h"

class CktCache : public CObject {
    DECLARE_RUNTIME_CLASS(CktCache)
public:
    CktCache();
    ~CktCache() override;
};

// The base of the caches that belong to a document object whatever view shows it.
#pragma once

#include "CktCache.h"

class CktObjectCache : public CktCache {
    DECLARE_RUNTIME_CLASS(CktObjectCache)
public:
    CktObjectCache();
    ~CktObjectCache() override;
};

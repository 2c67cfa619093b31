// The base of the caches of one object in one view.
#pragma once

#include "CktCache.h"

class CktView;

class CktObjectViewCache : public CktCache {
    DECLARE_RUNTIME_CLASS(CktObjectViewCache)
public:
    explicit CktObjectViewCache(CktView* view);
    ~CktObjectViewCache() override;

    CktView* GetView() const { return m_pView; }

protected:
    CktView* m_pView;
};

// The state of one relationship in one view.
#pragma once

#include "CktObjectViewCache.h"

class CktRelationship;

class CktRelationshipViewCache : public CktObjectViewCache {
    DECLARE_RUNTIME_CLASS(CktRelationshipViewCache)
public:
    CktRelationshipViewCache(CktRelationship* relationship, CktView* view);
    ~CktRelationshipViewCache() override;
};

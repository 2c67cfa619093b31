#include "CktNearestMapCache.h"

#include "CktDataModelClassRecords.h"
#include "CktDataModelObject.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace CktNearestMapCacheDetail {

// Walks up to this many objects are not kept: they cost no more than a look-up.
constexpr int c_shortWalk = 16;

struct Kept {
    uint64_t parentChanges = 0;
    const CRuntimeClass* mapClass = nullptr;
    std::unordered_map<CktDataModelObject*, CktDataModelObject*> maps;
    std::vector<CktDataModelObject*> passed;
};

// One thread works on a tree at a time, as the parent change count assumes.
Kept& TheKept()
{
    static Kept kept;
    return kept;
}

}  // namespace CktNearestMapCacheDetail

void CktNearestMapCache::Forget()
{
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (!kept.maps.empty())
        std::unordered_map<CktDataModelObject*, CktDataModelObject*>().swap(kept.maps);
}

void CktNearestMapCache::ForgetObject(CktDataModelObject* object)
{
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (!kept.maps.empty())
        kept.maps.erase(object);
}

CktDataModelObject* CktNearestMapCache::Find(CktDataModelObject* object, const CRuntimeClass* mapClass)
{
    using CktNearestMapCacheDetail::c_shortWalk;
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    const uint64_t changes = CktXmlSimpleNode::GetParentChangeCount();
    if (kept.parentChanges != changes || kept.mapClass != mapClass) {
        Forget();
        kept.parentChanges = changes;
        kept.mapClass = mapClass;
    }
    // The answer of the object reached, or of the first object with one kept.
    const auto answer = [&](CktDataModelObject* reached, bool& known) -> CktDataModelObject* {
        known = true;
        if (reached == nullptr || CktDataModelClassRecords::IsKindOf(reached, mapClass))
            return reached;
        if (!kept.maps.empty()) {
            const auto found = kept.maps.find(reached);
            if (found != kept.maps.end())
                return found->second;
        }
        known = false;
        return nullptr;
    };
    bool known = false;
    CktDataModelObject* current = object;
    for (int step = 0; step < c_shortWalk; ++step) {
        CktDataModelObject* map = answer(current, known);
        if (known)
            return map;
        current = current->GetParentDataModelObject();
    }
    // A long walk: every object passed gets the answer.
    kept.passed.clear();
    CktDataModelObject* map = nullptr;
    for (current = object;; current = current->GetParentDataModelObject()) {
        map = answer(current, known);
        if (known)
            break;
        kept.passed.push_back(current);
    }
    for (CktDataModelObject* passed : kept.passed)
        kept.maps.emplace(passed, map);
    kept.passed.clear();
    return map;
}

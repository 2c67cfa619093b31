#include "CktNearestMapCache.h"

#include "CktDataModelClassRecords.h"
#include "CktDataModelObject.h"
#include "CktXmlParentChanges.h"

#include <unordered_map>
#include <vector>

namespace CktNearestMapCacheDetail {

// Walks up to this many objects are not kept: they cost no more than a look-up.
constexpr int c_shortWalk = 16;
// A subtree that changed parent is searched for kept answers up to this many nodes; a larger
// one drops them all, which costs no more than making them did.
constexpr int c_subtreeSearch = 1024;

using Key = const CktXmlSimpleNode*;

struct Kept {
    const CRuntimeClass* mapClass = nullptr;
    std::unordered_map<Key, CktDataModelObject*> maps;
    std::vector<CktDataModelObject*> passed;
    std::vector<const CktXmlElement*> waiting;
};

// One thread works on a tree at a time, as the parent change listener assumes.
Kept& TheKept()
{
    static Kept kept = [] {
        CktXmlParentChanges::SetListener(&CktNearestMapCache::ForgetSubtree);
        return Kept();
    }();
    return kept;
}

}  // namespace CktNearestMapCacheDetail

void CktNearestMapCache::Forget()
{
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (!kept.maps.empty())
        std::unordered_map<CktNearestMapCacheDetail::Key, CktDataModelObject*>().swap(kept.maps);
}

void CktNearestMapCache::ForgetObject(CktDataModelObject* object)
{
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (!kept.maps.empty())
        kept.maps.erase(object);
}

void CktNearestMapCache::ForgetSubtree(const CktXmlSimpleNode* element)
{
    using CktNearestMapCacheDetail::c_subtreeSearch;
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (kept.maps.empty())
        return;
    int searched = 0;
    kept.waiting.clear();
    kept.waiting.push_back(static_cast<const CktXmlElement*>(element));
    while (!kept.waiting.empty()) {
        const CktXmlElement* current = kept.waiting.back();
        kept.waiting.pop_back();
        kept.maps.erase(current);
        for (const CktXmlNode* node = current->GetNodeList().GetHead(); node != nullptr; node = node->GetNextNode()) {
            if (++searched > c_subtreeSearch) {
                kept.waiting.clear();
                Forget();
                return;
            }
            if (node->IsElement() && !node->IsMarker())
                kept.waiting.push_back(static_cast<const CktXmlElement*>(node));
        }
    }
}

CktDataModelObject* CktNearestMapCache::Find(CktDataModelObject* object, const CRuntimeClass* mapClass)
{
    using CktNearestMapCacheDetail::c_shortWalk;
    CktNearestMapCacheDetail::Kept& kept = CktNearestMapCacheDetail::TheKept();
    if (kept.mapClass != mapClass) {
        Forget();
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

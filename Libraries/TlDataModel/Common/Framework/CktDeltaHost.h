// Hears every add, remove and change delta that is applied, before and after it, whether or
// not it could be applied. Groups tell nothing for themselves.
#pragma once

class CktDelta;

class CktDeltaHost {
public:
    virtual ~CktDeltaHost() = default;
    virtual void OnBeforeApplyDelta(CktDelta* delta) = 0;
    virtual void OnAfterApplyDelta(CktDelta* delta) = 0;
};

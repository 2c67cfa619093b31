// What code that knows only the interface reaches of a group property: the invalidation of
// the cached defaults of the value properties below it.
#pragma once

class CktDataModelValueProperty;

class CktDataModelGroupPropertyInternal {
public:
    virtual ~CktDataModelGroupPropertyInternal() = default;

    virtual void InvalidateDefaultsCacheForGroup(CktDataModelValueProperty* changed) = 0;
};

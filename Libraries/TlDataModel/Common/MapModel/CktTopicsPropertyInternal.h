// What a topic, a map or a boundary asks of a list of topics: the ancestor notifications of the
// owner, handed on to the topics held.
#pragma once

class CktDataModelValueProperty;

class CktTopicsPropertyInternal {
public:
    virtual ~CktTopicsPropertyInternal() = default;

    virtual void AncestorObjectModified(CktDataModelValueProperty* property) = 0;
    virtual void AncestorObjectEntered() = 0;
    virtual void AncestorObjectLeft() = 0;
};

// What a topic, a map or a boundary asks of the holder of a map's central topic: the ancestor notifications of the
// owner, handed on to the topics held.
#pragma once

class CktDataModelValueProperty;

class CktTopicPropertyInternal {
public:
    virtual ~CktTopicPropertyInternal() = default;

    virtual void AncestorObjectModified(CktDataModelValueProperty* property) = 0;
    virtual void AncestorObjectEntered() = 0;
    virtual void AncestorObjectLeft() = 0;
};

// What a topic, a map or a boundary asks of the holder of a boundary's summary topic: the ancestor notifications of the
// owner, handed on to the topics held.
#pragma once

class CktDataModelValueProperty;

class CktSummaryTopicPropertyInternal {
public:
    virtual ~CktSummaryTopicPropertyInternal() = default;

    virtual void AncestorObjectModified(CktDataModelValueProperty* property) = 0;
    virtual void AncestorObjectEntered() = 0;
    virtual void AncestorObjectLeft() = 0;
};

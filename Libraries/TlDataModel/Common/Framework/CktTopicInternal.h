// The second base of the topic, through which the framework asks a topic about itself
// without knowing its class: the kind bits and level that the topic keeps up to date, and its
// boundary property.
#pragma once

#include <cstdint>

class CktDataModelProperty;

class CktTopicInternal {
public:
    virtual ~CktTopicInternal() = default;

    // EktTopicKind bits.
    virtual uint16_t GetTopicKindInternal() const = 0;
    // The depth of a sub-topic below the first topic above it that is not a sub-topic.
    virtual uint32_t GetLevelInternal() const = 0;
    // The "OneBoundary" property, made when missing.
    virtual CktDataModelProperty* GetBoundaryPropertyInternal() = 0;
};

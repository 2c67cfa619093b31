// The typed-element operations the layer uses: the position of an element inside an array
// member.
#pragma once

#include <cstdint>

class CktXmlTypedElementInternal {
public:
    virtual ~CktXmlTypedElementInternal() = default;
    virtual uint32_t GetArrayIndex() const = 0;
    virtual void SetArrayIndex(uint32_t index) = 0;
};

// What a custom icon picture reaches of the icons group that holds it.
#pragma once

class CktIconsGroupPropertyInternal {
public:
    virtual ~CktIconsGroupPropertyInternal() = default;

    // Rebuilds the group's index of pictures by signature.
    virtual void UpdateCustomIconImageDatasBySignature() = 0;
};

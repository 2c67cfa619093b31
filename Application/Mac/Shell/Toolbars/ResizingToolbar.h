// A toolbar that hands its size mode to every item that can take it.
#pragma once

#include <AppKit/TlToolbar.h>

class ResizingToolbar : public TlToolbar {
public:
    explicit ResizingToolbar(std::string identifier) : TlToolbar(std::move(identifier)) {}
    void SetSizeMode(int mode) override;
};

// A canvas delegate that draws nothing and takes no input; tests override what they watch.
#pragma once

#include <AppKit/TlCanvasDelegate.h>

#include <cstdint>
#include <vector>

class QuietCanvasDelegate : public TlCanvasDelegate {
public:
    void DrawCanvas(cairo_t*, const std::vector<TlRect>&, int) override {}
    void ButtonPressed(int, double, double, int, uint32_t) override {}
    void ButtonReleased(int, double, double, uint32_t) override {}
    void PointerMoved(double, double, bool, uint32_t) override {}
    bool KeyPressed(uint16_t, uint32_t) override { return false; }
    bool Scrolled(double, double, double, double, uint32_t) override { return false; }
    void VisibleAreaChanged() override {}
};

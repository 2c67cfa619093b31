// How the platform view delivers input to its controller: mouse buttons and moves (x and y in
// view coordinates, the modifier flags passed through), characters, keys and drags.
#pragma once

#include <cstdint>

class CktDataSource;

class CktViewEventsHandler {
public:
    virtual ~CktViewEventsHandler() = default;

    virtual void OnLButtonDown(uint32_t flags, float x, float y) = 0;
    virtual void OnLButtonUp(uint32_t flags, float x, float y) = 0;
    virtual void OnLButtonDblClk(uint32_t flags, float x, float y) = 0;
    virtual void OnRButtonDown(uint32_t flags, float x, float y) = 0;
    virtual void OnRButtonUp(uint32_t flags, float x, float y) = 0;
    virtual void OnMouseMove(uint32_t flags, float x, float y) = 0;
    virtual void OnChar(char16_t character, uint32_t flags) = 0;
    // key: the first UTF-16 unit of the key's characters, 65535 for a key without characters
    // (the view turns Shift-Tab into Tab).
    virtual void OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) = 0;
    // The drag answers: 0 no drop here, 1 move, 2 copy; allowed: bit 1 copy, bit 0 move.
    virtual int32_t OnDragEnter(CktDataSource* dataSource, uint32_t allowed, float x, float y) = 0;
    virtual int32_t OnDragOver(CktDataSource* dataSource, uint32_t allowed, float x, float y) = 0;
    virtual bool OnDrop(CktDataSource* dataSource, uint32_t allowed, float x, float y) = 0;
    virtual void OnDragLeave() = 0;
};

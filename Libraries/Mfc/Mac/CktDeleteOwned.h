// Deletes what a unique_ptr owns while the pointer still gives it, then empties the pointer: for a
// part whose teardown reaches back to it through its owner (reset() empties the pointer first).
#pragma once

#include <memory>

template <class T>
void CktDeleteOwned(std::unique_ptr<T>& owned)
{
    delete owned.get();
    static_cast<void>(owned.release());
}

// A command state that keeps one value a command applies when its caller set none.
#pragma once

#include "CktCommandState.h"

template <typename TValue>
class CktRememberedValueCommandState : public CktCommandState {
public:
    explicit CktRememberedValueCommandState(TValue initial) : m_value(initial) {}

    TValue GetValue() const { return m_value; }
    void SetValue(TValue value) { m_value = value; }

private:
    TValue m_value;
};

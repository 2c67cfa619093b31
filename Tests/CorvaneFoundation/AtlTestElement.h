// An element for the container tests that counts its live instances and notices the use or
// destruction of an object that is not alive (never constructed or already destroyed).
#pragma once

#include <cstdint>

namespace AtlTest {

class Counted {
public:
    Counted() { ++s_live; }
    Counted(int value) : m_value(value) { ++s_live; }  // implicit: containers of numbers read well
    Counted(const Counted& other) : m_value(other.Value()) { ++s_live; }
    Counted(Counted&& other) noexcept : m_value(other.Value()) { other.m_value = -1; ++s_live; }
    ~Counted()
    {
        Check();
        m_magic = 0;
        --s_live;
    }
    Counted& operator=(const Counted& other)
    {
        Check();
        m_value = other.Value();
        return *this;
    }
    Counted& operator=(Counted&& other) noexcept
    {
        Check();
        m_value = other.Value();
        other.m_value = -1;
        return *this;
    }

    int Value() const
    {
        Check();
        return m_value;
    }
    bool operator==(const Counted& other) const { return Value() == other.Value(); }
    bool operator<(const Counted& other) const { return Value() < other.Value(); }

    static void Reset()
    {
        s_live = 0;
        s_faults = 0;
    }

    static inline int s_live = 0;
    static inline int s_faults = 0;

private:
    static constexpr uint32_t kAlive = 0xA11CE5u;

    void Check() const
    {
        if (m_magic != kAlive)
            ++s_faults;
    }

    int m_value = 0;
    uint32_t m_magic = kAlive;
};

}  // namespace AtlTest

// Sets or clears the background fill colour of the map's style.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktBackgroundFillCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktBackgroundFillCommand)
public:
    enum EktMode : uint32_t { kNothing = 0, kClear = 1, kSet = 2 };

    explicit CktBackgroundFillCommand(CktDocument* document);
    ~CktBackgroundFillCommand() override;

    // False clears the fill; true sets the colour given last.
    void SetUseColor(bool use) { m_mode = use ? kSet : kClear; }
    // A packed ARGB colour; sets the fill.
    void SetColor(uint32_t color)
    {
        m_mode = kSet;
        m_color = color;
    }
    uint32_t GetMode() const { return m_mode; }
    uint32_t GetColor() const { return m_color; }

    void Execute() override;

private:
    uint32_t m_mode = kNothing;
    uint32_t m_color = 0;
};

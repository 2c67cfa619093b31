// Switches the map's 3-D look on (with the style's alpha and offset, else 0.2 and (1, 1)) or
// off.
#pragma once

#include "CktCommand.h"

#include <cstdint>

class CktThreeDLookProperty;

class CktThreeDLookCommand : public CktCommand {
public:
    explicit CktThreeDLookCommand(CktDocument* document);
    ~CktThreeDLookCommand() override;

    void SetEnabled(bool enabled) { m_mode = enabled ? 2 : 1; }
    // On when the offset and the alpha are set.
    static bool IsEnabled(CktThreeDLookProperty* look);

    void Execute() override;

    float GetAlpha() const { return m_alpha; }
    float GetOffsetX() const { return m_offsetX; }
    float GetOffsetY() const { return m_offsetY; }

private:
    CktThreeDLookProperty* GetLook() const;

    // 0 nothing, 1 off, 2 on.
    int32_t m_mode = 0;
    float m_alpha = 0.2f;
    float m_offsetX = 1.0f;
    float m_offsetY = 1.0f;
};

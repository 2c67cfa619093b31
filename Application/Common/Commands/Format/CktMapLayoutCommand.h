// The map background: its colour, its picture with tiling and transparency. The fill is on only
// for a colour that is neither transparent nor opaque white.
#pragma once

#include "CktCommand.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktGraphicsImage;
class CktMap;

class CktMapLayoutCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktMapLayoutCommand)
public:
    explicit CktMapLayoutCommand(CktDocument* document);
    ~CktMapLayoutCommand() override;

    // 0xAARRGGBB.
    uint32_t GetBackgroundColor() const { return m_color; }
    void SetBackgroundColor(uint32_t color) { m_color = color; }
    // Not owned; none removes the picture.
    CktGraphicsImage* GetPicture() const { return m_pPicture; }
    void SetPicture(CktGraphicsImage* picture) { m_pPicture = picture; }
    int32_t GetTileOption() const { return m_tileOption; }
    void SetTileOption(int32_t option) { m_tileOption = option; }
    // Percent; -1 for the default.
    int32_t GetTransparency() const { return m_transparency; }
    void SetTransparency(int32_t transparency) { m_transparency = transparency; }

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    CktMap* m_pMap = nullptr;
    uint32_t m_color = 0x00FFFFFF;
    CktGraphicsImage* m_pPicture = nullptr;
    int32_t m_tileOption = 0;
    int32_t m_transparency = -1;
};

// What the background sheet edits: the map's fill colour (opaque white when none is set), the
// tiled picture and its opacity in per cent. Applied to the document as one map-layout command.
#pragma once

#include <cstdint>
#include <memory>

class CktDocument;
class CktGraphicsImage;

class BackgroundSettings {
public:
    BackgroundSettings() = default;
    // The document's background as it is now.
    explicit BackgroundSettings(CktDocument* document);
    ~BackgroundSettings();
    BackgroundSettings(const BackgroundSettings&) = delete;
    BackgroundSettings& operator=(const BackgroundSettings&) = delete;

    // 0xAARRGGBB.
    uint32_t GetFillColor() const { return m_fillColor; }
    void SetFillColor(uint32_t color) { m_fillColor = color; }
    // The picture shown: the document's own until another is set (not owned then).
    CktGraphicsImage* GetTileImage() const { return m_tileImage; }
    // Takes the picture (null: none); a picture other than the one shown marks it changed.
    void SetTileImage(std::unique_ptr<CktGraphicsImage> image);
    bool IsTileImageChanged() const { return m_tileImageChanged; }
    int32_t GetOpacity() const { return m_opacity; }
    // Kept within 0..100.
    void SetOpacity(int32_t opacity);

    // Runs the map-layout command with these values in the document.
    void ApplyToDocument(CktDocument* document) const;

private:
    uint32_t m_fillColor = 0xFFFFFFFF;
    bool m_tileImageChanged = false;
    CktGraphicsImage* m_tileImage = nullptr;
    std::unique_ptr<CktGraphicsImage> m_ownedImage;
    int32_t m_opacity = 100;
};

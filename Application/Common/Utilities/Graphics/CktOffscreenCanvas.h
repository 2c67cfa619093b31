#pragma once

#include <cstdint>

class CktGraphicsContext;
class CktGraphicsImage;

// A drawing surface that is not on screen. Order of use: create, BeginDrawing, draw through the
// graphics context, EndDrawing, CreateImage, delete.
class CktOffscreenCanvas
{
public:
    explicit CktOffscreenCanvas(int32_t kind);
    CktOffscreenCanvas(const CktOffscreenCanvas&) = delete;
    CktOffscreenCanvas& operator=(const CktOffscreenCanvas&) = delete;
    virtual ~CktOffscreenCanvas();

    // Whether the surface could be made.
    virtual bool Initialize();
    virtual void BeginDrawing();
    virtual void EndDrawing();
    // Not the caller's.
    virtual CktGraphicsContext* GetGraphicsContext();
    // A new image the caller owns, or none.
    virtual CktGraphicsImage* CreateImage() = 0;
    // Deletes the current context when it differs.
    virtual void SetGraphicsContext(CktGraphicsContext* context);

    bool IsDrawing() const { return m_drawing; }
    int32_t GetKind() const { return m_kind; }

protected:
    bool m_drawing = false;
    int32_t m_kind;
    CktGraphicsContext* m_pGraphicsContext = nullptr;
};

// Changes the zoom factor of a view: steps in and out (about a point), 100 %, fitting the map,
// the selection or a rectangle, or a given factor. View state only: it leaves no undo entry.
#pragma once

#include "CktCommand.h"
#include "CktFloatPoint.h"
#include "CktFloatRect.h"
#include "CktObjectModelCommand.h"

#include <cstdint>

class CktView;
class CktZoomFactorProperty;

class CktZoomCommand : public CktCommand, public CktObjectModelCommand {
    DECLARE_RUNTIME_CLASS(CktZoomCommand)
public:
    enum : uint32_t {
        kZoomIn = 0,
        kZoomInPoint = 1,
        kZoomOut = 2,
        kZoomOutPoint = 3,
        kZoom100 = 4,
        kZoomFitMap = 5,
        kZoomFitSelection = 6,
        kZoomFitRect = 7,
        kZoomFactor = 8
    };
    static constexpr float kMaxFitSelectionFactor = 1.5f;
    // The margin added to both sides of a fitted size.
    static constexpr float kFitMargin = 4.0f;

    explicit CktZoomCommand(CktDocument* document);
    CktZoomCommand(CktDocument* document, int32_t viewIndex);
    ~CktZoomCommand() override;

    uint32_t GetKind() const { return m_kind; }
    void SetKind(uint32_t kind) { m_kind = kind; }
    float GetZoomFactor() const { return m_factor; }
    void SetZoomFactor(float factor)
    {
        m_kind = kZoomFactor;
        m_factor = factor;
    }
    void SetZoomRect(const CktFloatRect& rect)
    {
        m_kind = kZoomFitRect;
        m_rect = rect;
    }
    void SetZoomInPoint(const CktFloatPoint& point)
    {
        m_kind = kZoomInPoint;
        m_point = point;
    }
    void SetZoomOutPoint(const CktFloatPoint& point)
    {
        m_kind = kZoomOutPoint;
        m_point = point;
    }
    CktView* GetView() const { return m_pView; }

    // The factor that fits a size into the content size, clamped to the zoom range.
    static float FitFactor(float contentWidth, float contentHeight, const CktFloatRect& bounds, float maximum);

    bool CanExecute() override;
    void Execute() override;
    bool IsExecutable() override { return CanExecute(); }

private:
    void Attach(int32_t viewIndex);
    CktZoomFactorProperty* GetZoomProperty() const;
    void SetFactor(float factor);
    void ZoomAbout(float oldFactor, bool in);
    void Fit(const CktFloatRect& bounds, float maximum);

    uint32_t m_kind = kZoomIn;
    float m_factor = 1.0f;
    CktFloatRect m_rect;
    CktFloatPoint m_point;
    CktView* m_pView = nullptr;
};

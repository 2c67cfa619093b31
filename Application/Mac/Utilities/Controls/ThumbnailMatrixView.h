// The widget of a thumbnail grid: a scrolled canvas that draws the grid's cells and hands the
// mouse and the keys to it.
#pragma once

#include "ThumbnailMatrix.h"

#include "AppKit/TlCanvasDelegate.h"

#include <functional>
#include <memory>
#include <string>

class TlCanvas;
typedef struct _GtkWidget GtkWidget;

class ThumbnailMatrixView : public TlCanvasDelegate {
public:
    ThumbnailMatrixView();
    ~ThumbnailMatrixView() override;
    ThumbnailMatrixView(const ThumbnailMatrixView&) = delete;
    ThumbnailMatrixView& operator=(const ThumbnailMatrixView&) = delete;

    ThumbnailMatrix& GetMatrix() { return m_matrix; }
    GtkWidget* GetWidget() const;
    TlCanvas* GetCanvas() const { return m_canvas.get(); }
    // Reloads the cells and fits the grid to the visible width; a grid that allows no empty
    // selection has its first thumbnail selected.
    void ReloadData();
    // The slider's value.
    void TakeSizeFactor(double factor);
    // Copies the selected thumbnails to the clipboard as a drag would carry them; false when
    // nothing was copied.
    bool Copy();
    // Edits the cell's label in place: a field over the label that Return or a click in the grid
    // ends, and Escape cancels.
    void BeginLabelEdit(int index);
    void EndLabelEdit(bool keep);
    GtkWidget* GetLabelEditor() const { return m_labelEditor; }
    // Run after the slider changed the thumbnails' size.
    std::function<void()> m_sizeChanged;
    // A row with the label (none when empty) and a size slider that scales the thumbnails.
    GtkWidget* NewSizeRow(const std::string& label);

    void DrawCanvas(cairo_t* cr, const std::vector<TlRect>& rects, int scale) override;
    void ButtonPressed(int button, double x, double y, int clicks, uint32_t modifiers) override;
    void ButtonReleased(int button, double x, double y, uint32_t modifiers) override;
    void PointerMoved(double x, double y, bool buttonDown, uint32_t modifiers) override;
    bool KeyPressed(uint16_t key, uint32_t modifiers) override;
    bool Scrolled(double, double, double, double, uint32_t) override { return false; }
    void VisibleAreaChanged() override;

private:
    void FitToView();
    void StopAutoscroll();
    static int OnAutoscrollTick(void* data);
    static int OnFocusLabelEditor(void* data);
    static void OnLabelActivate(GtkWidget* entry, void* data);
    static int OnLabelKey(GtkWidget* entry, void* event, void* data);

    ThumbnailMatrix m_matrix;
    std::unique_ptr<TlCanvas> m_canvas;
    // The repeating timer of a rubber band's autoscroll.
    unsigned m_autoscrollSource = 0;
    // Fitting the grid to a viewport that changed, once the scrolled window has laid it out: a
    // size asked for while it lays out would be lost.
    unsigned m_fitSource = 0;
    static int OnFitToView(void* data);
    // The field of a label edit, and its cell.
    GtkWidget* m_labelEditor = nullptr;
    int m_labelCell = -1;
    unsigned m_labelFocusSource = 0;
};

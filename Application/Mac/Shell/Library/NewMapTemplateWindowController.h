// The new-map chooser: a modal window listing the templates of the library by their preview
// pictures; the chosen templates, or files picked through Open Existing, start new maps. The
// templates are listed by name at once; their pictures are decoded at the cells' size on worker
// threads and fill the cells as they come.
#pragma once

#include "TemplateWindowControllerBase.h"
#include "ThumbnailMatrixView.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

class NewMapTemplateWindowController : public TemplateWindowControllerBase,
                                       public ThumbnailMatrixDataSource,
                                       public ThumbnailMatrixDelegate {
public:
    enum : int { kCancel = 0, kChoose = 1, kOpenExisting = -1 };

    NewMapTemplateWindowController();
    ~NewMapTemplateWindowController() override;

    // The one chooser of the process, made on first use.
    static NewMapTemplateWindowController* SharedController();
    static int RunChooser(GtkWindow* parent);
    static bool IsVisible();
    // 1 when paths were chosen, else 0.
    int RunModal(GtkWindow* parent);
    const std::vector<CString>& GetPathsArray() const { return m_pathsArray; }

    GtkWidget* GetWindow() const { return m_window; }
    ThumbnailMatrixView& GetMatrixView() { return m_matrixView; }
    // Ends the modal run with the code.
    void Stop(int code);
    // Picks files for Open Existing; tests replace it.
    static std::vector<std::string> (*s_runOpenPanel)(GtkWindow* parent);

    int NumberOfCells(ThumbnailMatrix* matrix) override;
    ThumbnailImage ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index) override;
    void DoubleClicked(ThumbnailMatrix*) override { Stop(kChoose); }
    // Whether pictures are still being decoded for the cells.
    bool IsLoadingThumbnails() const;

protected:
    void MapPathsArrayDidChange() override;

private:
    struct ThumbnailLoad;
    void BuildWindow();
    // Forgets the pictures under way and starts decoding those of the listed templates.
    void StartLoadingThumbnails();
    void LoadNextThumbnails(const std::shared_ptr<ThumbnailLoad>& load);

    GtkWidget* m_window = nullptr;
    ThumbnailMatrixView m_matrixView;
    std::vector<CString> m_pathsArray;
    std::shared_ptr<ThumbnailLoad> m_thumbnailLoad;
};

// The preview picture stored in a document file as a thumbnail; none when it has none.
ThumbnailImage ThumbnailFromDocumentPreview(const CString& path);
// The same scaled down, proportions kept, to fit width × height pixels; null when there is none.
// Safe on any thread.
CGImageRef ThumbnailFromDocumentPreviewToFit(const std::string& path, size_t width, size_t height);
// The label of a library document: its file name without extension.
CString ThumbnailLabelForPath(const CString& path);

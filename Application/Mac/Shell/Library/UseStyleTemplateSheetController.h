// The style sheet of a map window: the styles of the library by their preview pictures; the
// chosen one is handed to the delegate when the sheet ends with Choose.
#pragma once

#include "TemplateWindowControllerBase.h"
#include "ThumbnailMatrixView.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

class UseStyleTemplateSheetController;

class UseStyleTemplateSheetDelegate {
public:
    virtual ~UseStyleTemplateSheetDelegate() = default;
    // code: 1 Choose, 0 Cancel.
    virtual void StyleTemplateSheetDidEnd(UseStyleTemplateSheetController* sheet, int code) = 0;
};

class UseStyleTemplateSheetController : public TemplateWindowControllerBase,
                                        public ThumbnailMatrixDataSource,
                                        public ThumbnailMatrixDelegate {
public:
    explicit UseStyleTemplateSheetController(GtkWindow* mainDocumentWindow);
    ~UseStyleTemplateSheetController() override;

    // Shows the sheet on the map window; the delegate hears how it ended.
    void RunSheetNotifying(UseStyleTemplateSheetDelegate* delegate);
    // Ends the sheet with the code (1 Choose, 0 Cancel).
    void EndSheet(int code);
    const CString& GetChosenTemplatePath() const { return m_chosenTemplatePath; }
    GtkWidget* GetWindow() const { return m_window; }
    ThumbnailMatrixView& GetMatrixView() { return m_matrixView; }

    int NumberOfCells(ThumbnailMatrix* matrix) override;
    ThumbnailImage ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index) override;
    void DoubleClicked(ThumbnailMatrix*) override { EndSheet(1); }

protected:
    void StylePathsArrayDidChange() override;

private:
    void BuildWindow();
    void SheetDidEnd(int code);
    static void OnResponse(GtkWidget* dialog, int response, void* data);

    GtkWindow* m_mainDocumentWindow;
    GtkWidget* m_window = nullptr;
    ThumbnailMatrixView m_matrixView;
    CString m_chosenTemplatePath;
    UseStyleTemplateSheetDelegate* m_delegate = nullptr;
};

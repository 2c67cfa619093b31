/*
 * Runs a modal dialog that shows the library's styles as a single-selection grid and reports the
 * outcome to a delegate. The grid asks this object for its cells, which come straight from the
 * base class's style list, so a cell's index is also an index into that list. Buttons, double
 * clicks and EndSheet all meet in the dialog's response signal, which leads to SheetDidEnd. The
 * window is built once, hidden between runs, and destroyed with this object.
 */
#include "UseStyleTemplateSheetController.h"

#include "NewMapTemplateWindowController.h"

#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

namespace UseStyleSheetDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

}  // namespace UseStyleSheetDetail

UseStyleTemplateSheetController::UseStyleTemplateSheetController(GtkWindow* mainDocumentWindow)
    : m_mainDocumentWindow(mainDocumentWindow)
{
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    ImagePreviewCell prototype;
    prototype.SetShowsLabel(true);
    prototype.SetFramesImage(false);
    matrix.SetPrototype(prototype);
    matrix.SetAllowsMultipleSelection(false);
    // With empty selection disallowed, Choose normally finds a selected cell; SheetDidEnd still
    // checks for an empty list.
    matrix.SetAllowsEmptySelection(false);
    matrix.SetDataSource(this);
    matrix.SetDelegate(this);
    BuildWindow();
}

UseStyleTemplateSheetController::~UseStyleTemplateSheetController()
{
    // Detaches the grid before the window and then the view are torn down, so it cannot call back
    // into an object being destroyed.
    m_matrixView.GetMatrix().SetDataSource(nullptr);
    m_matrixView.GetMatrix().SetDelegate(nullptr);
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

void UseStyleTemplateSheetController::BuildWindow()
{
    using UseStyleSheetDetail::Text;
    m_window = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(m_window), Text(CFSTR("IDS_STYLE_CHOOSER_TITLE")).c_str());
    gtk_widget_set_name(m_window, "UseStyleTemplateSheet");
    gtk_window_set_default_size(GTK_WINDOW(m_window), 620, 460);
    gtk_window_set_transient_for(GTK_WINDOW(m_window), m_mainDocumentWindow);
    gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
    // This object's destructor destroys the dialog, so GTK must not do so along with the map
    // window and leave m_window dangling.
    gtk_window_set_destroy_with_parent(GTK_WINDOW(m_window), FALSE);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(m_window));
    gtk_container_set_border_width(GTK_CONTAINER(content), 8);
    gtk_box_set_spacing(GTK_BOX(content), 8);
    GtkWidget* grid = m_matrixView.GetWidget();
    gtk_widget_set_vexpand(grid, TRUE);
    gtk_box_pack_start(GTK_BOX(content), grid, TRUE, TRUE, 0);
    GtkWidget* row = m_matrixView.NewSizeRow(Text(CFSTR("IDS_CHOOSER_THUMBNAIL_SIZE")));
    gtk_box_pack_start(GTK_BOX(content), row, FALSE, FALSE, 0);
    // Response ids are the sheet's codes plus 100: Cancel 0 is 100 and Choose 1 is 101.
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CANCEL")).c_str(), 100);
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CHOOSE")).c_str(), 101);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), 101);
    g_signal_connect(m_window, "response", G_CALLBACK(&UseStyleTemplateSheetController::OnResponse), this);
    // Closing by the title bar only hides the dialog, which keeps m_window usable for the next
    // run. GtkDialog reports the close as a negative response, which OnResponse turns into code 0.
    g_signal_connect(m_window, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    gtk_widget_show_all(content);
}

void UseStyleTemplateSheetController::RunSheetNotifying(UseStyleTemplateSheetDelegate* delegate)
{
    BuildStylePathsArray();
    m_delegate = delegate;
    // The build calls the hook only if the list changed or the folder is missing, so the grid is
    // reloaded here in any case.
    m_matrixView.ReloadData();
    gtk_window_present(GTK_WINDOW(m_window));
}

void UseStyleTemplateSheetController::EndSheet(int code)
{
    gtk_dialog_response(GTK_DIALOG(m_window), code + 100);
}

void UseStyleTemplateSheetController::OnResponse(GtkWidget*, int response, void* data)
{
    static_cast<UseStyleTemplateSheetController*>(data)->SheetDidEnd(response == 101 ? 1 : 0);
}

void UseStyleTemplateSheetController::SheetDidEnd(int code)
{
    gtk_widget_hide(m_window);
    if (code == 1) {
        // The path is stored before the delegate is called, so that it can read it there. Cancel,
        // or an index outside the list, leaves the previous path in place.
        const int index = m_matrixView.GetMatrix().IndexOfSelectedCell();
        const std::vector<CString>& paths = GetStylePaths();
        if (index >= 0 && static_cast<size_t>(index) < paths.size())
            m_chosenTemplatePath = paths[static_cast<size_t>(index)];
    }
    UseStyleTemplateSheetDelegate* delegate = m_delegate;
    // Cleared before the call, so a delegate that runs the sheet again from its callback keeps its
    // new registration.
    m_delegate = nullptr;
    if (delegate != nullptr)
        delegate->StyleTemplateSheetDidEnd(this, code);
}

void UseStyleTemplateSheetController::StylePathsArrayDidChange()
{
    // Reloads at once, since cells left from the old list would select the wrong path.
    m_matrixView.ReloadData();
}

int UseStyleTemplateSheetController::NumberOfCells(ThumbnailMatrix*)
{
    return static_cast<int>(GetStylePaths().size());
}

ThumbnailImage UseStyleTemplateSheetController::ImageForCell(ThumbnailMatrix*, ImagePreviewCell& cell, int index)
{
    const std::vector<CString>& paths = GetStylePaths();
    // Without a usable path the cell gets neither a label nor a picture.
    if (index < 0 || static_cast<size_t>(index) >= paths.size() || paths[static_cast<size_t>(index)].IsEmpty())
        return nullptr;
    const CString& path = paths[static_cast<size_t>(index)];
    cell.SetLabel(ThumbnailLabelForPath(path));
    return ThumbnailFromDocumentPreview(path);
}

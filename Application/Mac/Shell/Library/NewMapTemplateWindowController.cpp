#include "NewMapTemplateWindowController.h"

#include "CktCGImageGraphicsImage.h"
#include "CktImageAdditions.h"

#include <AppKit/TlFileDialog.h>
#include <AppKit/TlModalDialog.h>
#include <CoreFoundation/CFString.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <memory>

namespace NewMapTemplateChooserDetail {

std::string Text(CFStringRef key)
{
    return CString::StringFromResource(key).GetUTF8();
}

std::vector<std::string> RunOpenPanel(GtkWindow* parent)
{
    const std::vector<TlFileDialog::Format> formats{{"Maps", {"tlap", "xtlap"}}, {"Map templates", {"tlat", "xtlat"}}};
    return TlFileDialog::RunOpen(parent, Text(CFSTR("IDS_OPEN_TITLE")), formats);
}

std::unique_ptr<NewMapTemplateWindowController>& Shared()
{
    static std::unique_ptr<NewMapTemplateWindowController> shared;
    return shared;
}

}  // namespace NewMapTemplateChooserDetail

ThumbnailImage ThumbnailFromDocumentPreview(const CString& path)
{
    std::unique_ptr<CktGraphicsImage> image(CktImageAdditions::ImageFromDocumentPreview(path));
    auto* bitmap = dynamic_cast<CktCGImageGraphicsImage*>(image.get());
    CGImageRef picture = bitmap != nullptr ? bitmap->GetImage() : nullptr;
    return picture != nullptr ? MakeThumbnailImage(CGImageRetain(picture)) : nullptr;
}

CString ThumbnailLabelForPath(const CString& path)
{
    return CString(std::filesystem::path(path.GetUTF8()).stem().string().c_str());
}

std::vector<std::string> (*NewMapTemplateWindowController::s_runOpenPanel)(GtkWindow*) =
    &NewMapTemplateChooserDetail::RunOpenPanel;

NewMapTemplateWindowController::NewMapTemplateWindowController()
{
    ThumbnailMatrix& matrix = m_matrixView.GetMatrix();
    ImagePreviewCell prototype;
    prototype.SetShowsLabel(true);
    prototype.SetFramesImage(true);
    matrix.SetPrototype(prototype);
    matrix.SetAllowsMultipleSelection(true);
    matrix.SetAllowsEmptySelection(false);
    matrix.SetDataSource(this);
    matrix.SetDelegate(this);
    BuildWindow();
}

NewMapTemplateWindowController::~NewMapTemplateWindowController()
{
    m_matrixView.GetMatrix().SetDataSource(nullptr);
    m_matrixView.GetMatrix().SetDelegate(nullptr);
    if (m_window != nullptr)
        gtk_widget_destroy(m_window);
}

NewMapTemplateWindowController* NewMapTemplateWindowController::SharedController()
{
    auto& shared = NewMapTemplateChooserDetail::Shared();
    if (shared == nullptr)
        shared = std::make_unique<NewMapTemplateWindowController>();
    return shared.get();
}

int NewMapTemplateWindowController::RunChooser(GtkWindow* parent)
{
    return SharedController()->RunModal(parent);
}

bool NewMapTemplateWindowController::IsVisible()
{
    auto& shared = NewMapTemplateChooserDetail::Shared();
    return shared != nullptr && gtk_widget_get_visible(shared->m_window);
}

void NewMapTemplateWindowController::BuildWindow()
{
    using NewMapTemplateChooserDetail::Text;
    m_window = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(m_window), Text(CFSTR("IDS_NEW_MAP_CHOOSER_TITLE")).c_str());
    gtk_widget_set_name(m_window, "NewMapTemplateChooser");
    gtk_window_set_default_size(GTK_WINDOW(m_window), 680, 520);
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(m_window));
    gtk_container_set_border_width(GTK_CONTAINER(content), 8);
    gtk_box_set_spacing(GTK_BOX(content), 8);
    GtkWidget* grid = m_matrixView.GetWidget();
    gtk_widget_set_vexpand(grid, TRUE);
    gtk_widget_set_hexpand(grid, TRUE);
    gtk_box_pack_start(GTK_BOX(content), grid, TRUE, TRUE, 0);

    GtkWidget* row = m_matrixView.NewSizeRow(Text(CFSTR("IDS_CHOOSER_THUMBNAIL_SIZE")));
    gtk_box_pack_start(GTK_BOX(content), row, FALSE, FALSE, 0);

    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_OPEN_EXISTING")).c_str(), kOpenExisting + 100);
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CANCEL")).c_str(), kCancel + 100);
    gtk_dialog_add_button(GTK_DIALOG(m_window), Text(CFSTR("IDS_CHOOSER_CHOOSE")).c_str(), kChoose + 100);
    gtk_dialog_set_default_response(GTK_DIALOG(m_window), kChoose + 100);
    gtk_widget_show_all(content);
    m_matrixView.ReloadData();
}

void NewMapTemplateWindowController::Stop(int code)
{
    gtk_dialog_response(GTK_DIALOG(m_window), code + 100);
}

int NewMapTemplateWindowController::RunModal(GtkWindow* parent)
{
    if (gtk_window_is_active(GTK_WINDOW(m_window)))
        return 0;
    BuildMapPathsArray();
    gtk_window_set_transient_for(GTK_WINDOW(m_window), parent);
    gtk_window_set_modal(GTK_WINDOW(m_window), TRUE);
    // Codes travel 100 up: GTK keeps the negative responses for itself.
    const int response = TlModalDialog::Run(GTK_DIALOG(m_window));
    gtk_widget_hide(m_window);
    const int code = response >= 50 ? response - 100 : kCancel;
    if (code == kChoose) {
        std::vector<CString> chosen;
        const std::vector<CString>& paths = GetMapPaths();
        for (int index : m_matrixView.GetMatrix().SelectedCellIndexes()) {
            if (index >= 0 && static_cast<size_t>(index) < paths.size())
                chosen.push_back(paths[static_cast<size_t>(index)]);
        }
        m_pathsArray = std::move(chosen);
        return 1;
    }
    if (code == kOpenExisting) {
        const std::vector<std::string> files = s_runOpenPanel(parent);
        m_pathsArray.clear();
        for (const std::string& file : files)
            m_pathsArray.push_back(CString(file.c_str()));
        return files.empty() ? 0 : 1;
    }
    return 0;
}

void NewMapTemplateWindowController::MapPathsArrayDidChange()
{
    m_matrixView.ReloadData();
}

int NewMapTemplateWindowController::NumberOfCells(ThumbnailMatrix* matrix)
{
    return matrix == &m_matrixView.GetMatrix() ? static_cast<int>(GetMapPaths().size()) : 0;
}

ThumbnailImage NewMapTemplateWindowController::ImageForCell(ThumbnailMatrix* matrix, ImagePreviewCell& cell, int index)
{
    const std::vector<CString>& paths = GetMapPaths();
    if (matrix != &m_matrixView.GetMatrix() || index < 0 || static_cast<size_t>(index) >= paths.size())
        return nullptr;
    const CString& path = paths[static_cast<size_t>(index)];
    cell.SetLabel(ThumbnailLabelForPath(path));
    ThumbnailImage image = ThumbnailFromDocumentPreview(path);
    // A template that is gone leaves the list on the next pass.
    if (image == nullptr)
        ScheduleMapRebuild(0);
    return image;
}

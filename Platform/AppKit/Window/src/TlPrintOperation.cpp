/*
 * Prints pages through GTK, either from the print dialog or straight into a PDF file. Both entry
 * points prepare a GtkPrintOperation and hand it to Run, which turns the print info into a page
 * setup, connects the page callbacks and runs the operation to its end. GTK then asks BeginPrint
 * for the number of pages and DrawPage for each page, and both pass the request on to the caller's
 * Pages. After an accepted dialog the chosen paper and orientation are written back to the
 * caller's info.
 */
#include "AppKit/TlPrintOperation.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace TlPrintOperationDetail {

// The caller owns the returned setup and must unreference it.
GtkPageSetup* NewPageSetup(const TlPrintInfo& info)
{
    GtkPageSetup* setup = gtk_page_setup_new();
    // The paper is described upright because the orientation is set separately below; sizes
    // already swapped for landscape would be turned a second time.
    GtkPaperSize* paper = gtk_paper_size_new_custom(info.GetPaperName().c_str(), info.GetPaperName().c_str(),
                                                    info.GetUprightPaperWidth(), info.GetUprightPaperHeight(), GTK_UNIT_POINTS);
    gtk_page_setup_set_paper_size(setup, paper);
    gtk_paper_size_free(paper);
    gtk_page_setup_set_orientation(setup, info.GetOrientation() == TlPrintInfo::kLandscape ? GTK_PAGE_ORIENTATION_LANDSCAPE
                                                                                           : GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_left_margin(setup, info.m_leftMargin, GTK_UNIT_POINTS);
    gtk_page_setup_set_right_margin(setup, info.m_rightMargin, GTK_UNIT_POINTS);
    gtk_page_setup_set_top_margin(setup, info.m_topMargin, GTK_UNIT_POINTS);
    gtk_page_setup_set_bottom_margin(setup, info.m_bottomMargin, GTK_UNIT_POINTS);
    return setup;
}

// Carries the caller's pages through the signals' untyped data pointer. It lives on Run's stack,
// which is enough because the operation finishes before Run returns.
struct Job {
    const TlPrintOperation::Pages* pages;
};

void BeginPrint(GtkPrintOperation* operation, GtkPrintContext* context, gpointer data)
{
    const auto* job = static_cast<Job*>(data);
    // The size is in points, the unit Run sets, and covers the area inside the margins, since
    // full-page drawing is not switched on.
    const int count = job->pages->count(gtk_print_context_get_width(context), gtk_print_context_get_height(context));
    // GTK needs a page count above zero, so an empty document still prints one page.
    gtk_print_operation_set_n_pages(operation, std::max(1, count));
}

void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer data)
{
    const auto* job = static_cast<Job*>(data);
    job->pages->draw(gtk_print_context_get_cairo_context(context), page, gtk_print_context_get_width(context),
                     gtk_print_context_get_height(context));
}

// Runs the operation; the page setup it ended with goes to the info when asked.
bool Run(GtkPrintOperation* operation, GtkPrintOperationAction action, GtkWindow* parent, const TlPrintInfo& info,
         const TlPrintOperation::Pages& pages, std::string& error, TlPrintInfo* result)
{
    GtkPageSetup* setup = NewPageSetup(info);
    gtk_print_operation_set_default_page_setup(operation, setup);
    // The operation keeps its own reference to the setup, so the one from NewPageSetup is dropped
    // here.
    g_object_unref(setup);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    Job job{&pages};
    g_signal_connect(operation, "begin-print", G_CALLBACK(BeginPrint), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(DrawPage), &job);
    GError* failure = nullptr;
    const GtkPrintOperationResult answer = gtk_print_operation_run(operation, action, parent, &failure);
    // The message is copied out before the GError is freed; without a failure the caller's error
    // string is left as it was.
    if (failure != nullptr) {
        error = failure->message;
        g_error_free(failure);
    }
    // A cancelled or failed run leaves the result untouched. Margins are not copied back, only
    // paper and orientation.
    if (answer == GTK_PRINT_OPERATION_RESULT_APPLY && result != nullptr) {
        if (GtkPrintSettings* settings = gtk_print_operation_get_print_settings(operation)) {
            const GtkPageOrientation orientation = gtk_print_settings_get_orientation(settings);
            if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
                result->SetPaper(gtk_paper_size_get_name(paper), gtk_paper_size_get_width(paper, GTK_UNIT_POINTS),
                                 gtk_paper_size_get_height(paper, GTK_UNIT_POINTS));
                gtk_paper_size_free(paper);
            }
            // The info knows two orientations, so the reversed ones are folded into the plain
            // ones.
            result->SetOrientation(orientation == GTK_PAGE_ORIENTATION_LANDSCAPE || orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE
                                       ? TlPrintInfo::kLandscape
                                       : TlPrintInfo::kPortrait);
        }
    }
    // Run uses up the caller's reference to the operation, which must not be touched afterwards.
    g_object_unref(operation);
    return answer == GTK_PRINT_OPERATION_RESULT_APPLY;
}

}  // namespace TlPrintOperationDetail

bool TlPrintOperation::RunDialog(GtkWindow* parent, const std::string& jobName, TlPrintInfo& info, const Pages& pages,
                                 std::string& error)
{
    // The same info is the source of the page setup and the place for the user's choice.
    return TlPrintOperationDetail::Run(NewDialogOperation(jobName), GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, parent, info, pages,
                                       error, &info);
}

GtkPrintOperation* TlPrintOperation::NewDialogOperation(const std::string& jobName)
{
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, jobName.c_str());
    // Printing to a file offers the document's name, not the same "output" for every document.
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, OutputBaseName(jobName).c_str());
    gtk_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    return operation;
}

// Drops the last extension: "notes.txt" gives "notes" and "a.tar.gz" gives "a.tar". A dot in first
// place is kept, so ".notes" stays whole. An empty name, or one with a slash that would read as a
// path, becomes "output".
std::string TlPrintOperation::OutputBaseName(const std::string& jobName)
{
    const size_t dot = jobName.find_last_of('.');
    const std::string name = dot == std::string::npos || dot == 0 ? jobName : jobName.substr(0, dot);
    return name.empty() || name.find('/') != std::string::npos ? std::string("output") : name;
}

bool TlPrintOperation::ExportPdf(const std::string& path, const std::string& jobName, const TlPrintInfo& info, const Pages& pages,
                                 std::string& error)
{
    GtkPrintOperation* operation = gtk_print_operation_new();
    gtk_print_operation_set_job_name(operation, jobName.c_str());
    gtk_print_operation_set_export_filename(operation, path.c_str());
    // No result is asked for, so the const info stays as it is, and the null parent fits an export
    // that shows no dialog.
    return TlPrintOperationDetail::Run(operation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, info, pages, error, nullptr);
}

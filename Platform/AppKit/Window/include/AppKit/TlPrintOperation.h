// Printing pages through GTK's print operation: with the print dialog over a window, or without
// a dialog into a PDF file. The caller counts the pages for the printable area and draws each.
#pragma once

#include "AppKit/TlPrintInfo.h"

#include <functional>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _GtkWindow GtkWindow;
typedef struct _GtkPrintOperation GtkPrintOperation;

class TlPrintOperation {
public:
    struct Pages {
        // The number of pages for a printable area of that size (points); at least 1.
        std::function<int(double width, double height)> count;
        // Draws one page (from 0) into the printable area, whose top-left corner is the origin.
        std::function<void(cairo_t* cr, int page, double width, double height)> draw;
    };

    // Shows the print dialog; false when cancelled or failed, with the reason in error when it failed.
    // The info takes what the user changed there (paper, orientation).
    static bool RunDialog(GtkWindow* parent, const std::string& jobName, TlPrintInfo& info, const Pages& pages,
                          std::string& error);
    // The file name the dialog offers for printing to a file: the job's name without its
    // extension; "output" when that leaves nothing usable.
    static std::string OutputBaseName(const std::string& jobName);
    // The operation the dialog runs, named after the job (the caller unreferences it).
    static GtkPrintOperation* NewDialogOperation(const std::string& jobName);
    // Prints into a PDF file without asking.
    static bool ExportPdf(const std::string& path, const std::string& jobName, const TlPrintInfo& info, const Pages& pages,
                          std::string& error);
};

// Prints the texts and notes of the selected topics that have notes, in map order; with a PDF
// path, into that file instead of through the print dialog.
#pragma once

#include "CString.h"
#include "CktCommand.h"

class CktPrintNotesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktPrintNotesCommand)
public:
    explicit CktPrintNotesCommand(CktDocument* document, const CString& pdfPath = CString());
    ~CktPrintNotesCommand() override;

    // Whether a selected topic has notes.
    bool CanExecute() override;
    void Execute() override;
    // Whether the last run printed.
    bool GetPrinted() const { return m_printed; }

private:
    CString m_pdfPath;
    bool m_printed = false;
};

// Replaces the legend of the command's document by a copy of another document's legend. The
// copy is made through XML text, so the two documents share nothing.
#pragma once

#include "CktCommand.h"

class CktCopyMarkersCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktCopyMarkersCommand)
public:
    CktCopyMarkersCommand(CktDocument* target, CktDocument* source);
    ~CktCopyMarkersCommand() override;

    void Execute() override;
    // After Execute: whether the legend was replaced.
    bool IsCopied() const { return m_copied; }

    // A modal report to the user (the error output without a window system).
    static void ReportError(const CString& description);

private:
    CktDocument* m_pSource;
    bool m_copied = false;
};

// Modal alerts driven by message-box flags: the buttons in the low four bits (0 OK, 1 OK and
// Cancel, 3 Yes, No and Cancel, 4 Yes and No), the icon in the next four.
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>
#include <vector>

class CktMessageBox {
public:
    enum : uint32_t { kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4 };
    enum : uint32_t { kIconStop = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInformation = 0x40 };
    enum : int32_t { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

    // Answers 1 OK, 2 Cancel, 6 Yes or 7 No; closing the alert otherwise answers Cancel, or
    // No when there is no Cancel button, or OK for a lone OK button.
    static int32_t Show(const CString& text, uint32_t flags);

    // The buttons' string keys and answers of the flags, in order; the first is the default.
    static std::vector<std::pair<const char*, int32_t>> ButtonsFor(uint32_t flags);
    // The answer when the alert is closed without a button.
    static int32_t DismissAnswer(uint32_t flags);
    // Shows the alert: the index of the button pressed, or -1. Tests replace it.
    static int (*s_run)(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons);

private:
    static int Run(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons);
};

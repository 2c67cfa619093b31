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
    // What the alert answers for its default, alternate and other button.
    enum : int32_t { kAlertDefault = 1, kAlertAlternate = 0, kAlertOther = -1 };

    // The text with the titles of the default, alternate and other button (null or empty: none).
    // Without a first title the flags give the buttons theirs. Answers 1 OK, 2 Cancel, 6 Yes or
    // 7 No for the flags' buttons; with buttons of other flags, the alert's answer (1, 0, -1).
    // Closing the alert otherwise answers Cancel, or No when there is no Cancel button, or the
    // default button's answer.
    static int32_t Show(const CString& text, uint32_t flags, uint32_t ignored = 0, const char16_t* title1 = nullptr,
                        const char16_t* title2 = nullptr, const char16_t* title3 = nullptr);

    // The buttons shown, in order (the first is the default), with what the alert answers for each.
    struct Button {
        std::string title;
        int32_t alertResult;
    };
    static std::vector<Button> ButtonsFor(uint32_t flags, const char16_t* title1 = nullptr, const char16_t* title2 = nullptr,
                                          const char16_t* title3 = nullptr);
    // The answer of Show for the alert's answer.
    static int32_t AnswerFor(uint32_t flags, int32_t alertResult);
    // The answer when the alert is closed without a button.
    static int32_t DismissAnswer(uint32_t flags);
    // The alert's style (TlAlert's) of the icon bits: critical, informational or warning.
    static int AlertStyle(uint32_t flags);
    // Shows the alert: the index of the button pressed, or -1. Tests replace it.
    static int (*s_run)(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons);

private:
    static int Run(uint32_t flags, const std::string& text, const std::vector<std::string>& buttons);
};

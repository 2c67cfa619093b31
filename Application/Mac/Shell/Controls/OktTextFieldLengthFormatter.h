// Limits how many characters (UTF-16 units, as the text system counts them) a text field
// takes: a change that would make the text longer than the limit is refused with a beep.
#pragma once

#include <cstdint>
#include <string>

typedef struct _GtkEntry GtkEntry;

class OktTextFieldLengthFormatter {
public:
    // 0: no limit.
    explicit OktTextFieldLengthFormatter(uint32_t limit = 0) : m_limit(limit) {}

    uint32_t GetLengthLimit() const { return m_limit; }
    // Whether the proposed text (UTF-8) is acceptable; clears the error text, and beeps when not.
    bool IsPartialStringValid(const std::string& proposed, std::string* error) const;
    // Refuses, as the user types or pastes, every insertion into the entry that breaks the
    // limit; the entry keeps a formatter of its own.
    static void Attach(GtkEntry* entry, uint32_t limit);

    // UTF-16 units of a UTF-8 text.
    static size_t Utf16Length(const std::string& text);

private:
    uint32_t m_limit;
};

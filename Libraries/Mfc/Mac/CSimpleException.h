// An exception with a static message text; it reports the run-time class of CException.
#pragma once

#include "CException.h"

class CSimpleException : public CException {
public:
    // The message is not copied: a static text.
    explicit CSimpleException(const char16_t* message) : m_message(message) {}
    ~CSimpleException() override = default;
    virtual const char16_t* GetMessageText() const;

private:
    const char16_t* m_message;
};

/*
 * Returns the message pointer given to the constructor, without copying the text.
 */
#include "CSimpleException.h"

const char16_t* CSimpleException::GetMessageText() const
{
    return m_message;
}

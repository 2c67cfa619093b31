/*
 * Deletes the pointed-to formats on destruction only when built as their owner; otherwise they are
 * left alone.
 */
#include "CktCharFormatArray.h"

#include "CktCharFormat.h"

CktCharFormatArray::CktCharFormatArray(bool ownsElements) : m_ownsElements(ownsElements) {}

CktCharFormatArray::~CktCharFormatArray()
{
    if (!m_ownsElements)
        return;
    for (size_t i = 0; i < GetCount(); ++i)
        delete GetAt(i);
    RemoveAll();
    FreeExtra();
}

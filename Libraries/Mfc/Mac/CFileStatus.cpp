/*
 * Resets a file status to empty, so one object can be refilled.
 */
#include "CFileStatus.h"

CFileStatus::CFileStatus() : m_size(0), m_attributes(0) {}

void CFileStatus::Reset()
{
    m_creationTime = CTime();
    m_modificationTime = CTime();
    m_accessTime = CTime();
    m_size = 0;
    m_attributes = 0;
    m_fullPath.Empty();
}

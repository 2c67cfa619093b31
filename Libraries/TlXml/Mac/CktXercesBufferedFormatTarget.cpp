/*
 * Collects output in m_block and passes it on when the next piece would not fit, or on flush. The
 * destructor hands nothing on, so a write must end with flush or Drain.
 */
#include "CktXercesBufferedFormatTarget.h"

#include "CString.h"
#include "CktCFileFormatTarget.h"
#include "CktXmlException.h"
#include "CktXmlWriter.h"

CktXercesBufferedFormatTarget::CktXercesBufferedFormatTarget(xercesc::XMLFormatTarget* target,
                                                             CktCFileFormatTarget* fileTarget)
    : m_pTarget(target), m_pFileTarget(fileTarget)
{
    m_block.reserve(BlockSize);
}

CktXercesBufferedFormatTarget::~CktXercesBufferedFormatTarget() = default;

void CktXercesBufferedFormatTarget::writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                                               xercesc::XMLFormatter* const formatter)
{
    // With 65,000 bytes gathered, a piece of 1,000 would pass 65,536: the block goes out first and
    // the piece starts the next one.
    if (m_block.size() + count > BlockSize)
        Drain();
    if (count >= BlockSize) {
        m_pTarget->writeChars(toWrite, count, formatter);
        CheckTarget();
        return;
    }
    m_block.insert(m_block.end(), toWrite, toWrite + count);
}

void CktXercesBufferedFormatTarget::flush()
{
    Drain();
    m_pTarget->flush();
    CheckTarget();
}

void CktXercesBufferedFormatTarget::Drain()
{
    if (m_block.empty())
        return;
    m_pTarget->writeChars(m_block.data(), m_block.size(), nullptr);
    // Cleared before the check, so that the same bytes are not sent again after a throw.
    m_block.clear();
    CheckTarget();
}

void CktXercesBufferedFormatTarget::CheckTarget() const
{
    if (m_pFileTarget != nullptr && m_pFileTarget->HasFailed())
        throw CktXmlException(CString(CktXmlWriter::WriteFailedMessage));
}

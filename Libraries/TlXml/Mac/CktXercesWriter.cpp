/*
 * Writes a tree of XML elements as text, to a file in a given encoding or to a string in UTF-8.
 * Both ways wrap their destination in a buffered target and call Format, which makes the formatter
 * and writes the document. Tags and text gather in m_pending, already escaped, and FlushPending
 * hands them to the formatter, which only has to encode them. Attributes are staged first and
 * leave with the next start tag, so they must be staged before EmitStartTag.
 */
#include "CktXercesWriter.h"

#include "CException.h"
#include "CFile.h"
#include "CktCFileFormatTarget.h"
#include "CktCStringFormatTarget.h"
#include "CktXercesBufferedFormatTarget.h"
#include "CktXercesWritingContext.h"
#include "CktXmlElement.h"
#include "CktXmlException.h"
#include "CktXmlMemoryFile.h"
#include "CktXmlStrings.h"
#include "TlXmlConstants.h"

#include <xercesc/framework/XMLFormatter.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>

IMPLEMENT_RUNTIME_CLASS(CktXercesWriter, CktXmlWriter)

namespace {

// Text is handed to the formatter once this much is gathered.
constexpr size_t CktXercesWriterPendingLimit = 16 * 1024;
// Limits both the bytes offered to the transcoder and the characters it may make in one step.
constexpr XMLSize_t CktXercesWriterTranscodeBlock = 16384;

// A zero can be part of a mark, so the count, not the content, tells how many of the bytes are
// written.
struct CktXercesWriterMark {
    const XMLCh* encoding;
    XMLByte bytes[4];
    XMLSize_t count;
};

// First match wins. The names added in parser version 3 (UCS-2, ISO-10646-UCS-2, UTF-32,
// ISO-10646-UCS-4) are written in the same byte order as the others of their family.
const CktXercesWriterMark CktXercesWriterMarks[] = {
    {xercesc::XMLUni::fgUTF16LEncodingString, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16LEncodingString2, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16BEncodingString, {0xFE, 0xFF}, 2},
    {xercesc::XMLUni::fgUTF16BEncodingString2, {0xFE, 0xFF}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString2, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString3, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString4, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString5, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString6, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUTF16EncodingString7, {0xFF, 0xFE}, 2},
    {xercesc::XMLUni::fgUCS4LEncodingString, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4LEncodingString2, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4BEncodingString, {0x00, 0x00, 0xFE, 0xFF}, 4},
    {xercesc::XMLUni::fgUCS4BEncodingString2, {0x00, 0x00, 0xFE, 0xFF}, 4},
    {xercesc::XMLUni::fgUCS4EncodingString, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4EncodingString2, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4EncodingString3, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4EncodingString4, {0xFF, 0xFE, 0x00, 0x00}, 4},
    {xercesc::XMLUni::fgUCS4EncodingString5, {0xFF, 0xFE, 0x00, 0x00}, 4},
};

// Appends the character at `at` (a pair of surrogates whole) and answers how many units it took.
// What XML cannot hold (control characters other than tab, line feed and carriage return,
// U+FFFE, U+FFFF, a surrogate without its partner) becomes U+FFFD: pasted or dropped text can
// hold anything, and what is written must read back.
size_t CktXercesWriterAppendChecked(std::u16string& out, const char16_t* at)
{
    const char16_t c = at[0];
    // Looking at the next unit stays within the text, because a last character is followed by the
    // closing zero, which is no surrogate. D83D DE00 is copied whole and answers 2; D83D before a
    // letter becomes U+FFFD and answers 1, and the letter is handled next.
    if (c >= 0xD800 && c <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF) {
        out.append(at, 2);
        return 2;
    }
    const bool allowed = (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD) || c == u'\t' || c == u'\n' || c == u'\r';
    out.push_back(allowed ? c : u'\uFFFD');
    return 1;
}

// The escapes of the formatter's attribute escaping: & < " and the three white-space
// characters that a reader would otherwise turn into spaces.
void CktXercesWriterAppendAttributeValue(std::u16string& out, const char16_t* text)
{
    for (const char16_t* at = text; *at != 0;) {
        switch (*at) {
        case u'&': out.append(u"&amp;"); break;
        case u'<': out.append(u"&lt;"); break;
        case u'"': out.append(u"&quot;"); break;
        case u'\n': out.append(u"&#xA;"); break;
        case u'\t': out.append(u"&#x9;"); break;
        case u'\r': out.append(u"&#xD;"); break;
        // The helper has told how far to move, so continue skips the step below the switch.
        default: at += CktXercesWriterAppendChecked(out, at); continue;
        }
        ++at;
    }
}

}  // namespace

CktXercesWriter::CktXercesWriter(CktXmlContext* context, CObject* writingContextObject)
    : CktXmlWriter(context, writingContextObject)
{
}

CktXercesWriter::~CktXercesWriter()
{
    delete m_pFormatter;
}

void CktXercesWriter::WriteToFile(CktXmlElement* root, CFile* file, const char16_t* encoding, bool)
{
    try {
        m_outputEncoding = CktXmlStrings::Copy(encoding != nullptr ? encoding : u"");
        // While this is set, WriteFragment may copy bytes straight to the target.
        m_pOutputFile = file;
        CktCFileFormatTarget fileTarget(file);
        CktXercesBufferedFormatTarget target(&fileTarget, &fileTarget);
        m_limitNesting = true;
        Format(root, target);
        m_limitNesting = false;
        m_pOutputFile = nullptr;
        return;
    } catch (CException* e) {
        // Exceptions of this family are thrown as pointers, and whoever catches one has to delete
        // it.
        e->Delete();
    } catch (...) {
    }
    m_limitNesting = false;
    m_pOutputFile = nullptr;
    // The targets were locals of the try block and are gone by now, so neither the pointer nor the
    // formatter built on them may be kept. The contexts of the broken write are dropped too, so
    // that the next write does not start below them.
    m_pTarget = nullptr;
    m_contexts.Clear();
    delete m_pFormatter;
    m_pFormatter = nullptr;
    throw CktXmlException(CString(WriteFailedMessage));
}

CString CktXercesWriter::WriteToXmlString(CktXmlElement* root, bool)
{
    CString text;
    const bool writeByteOrderMark = m_writeByteOrderMark;
    // A string gets no byte order mark; the caller's setting is put back on both ways out.
    m_writeByteOrderMark = false;
    m_outputEncoding = CString(XmlUtf8Encoding);
    try {
        CktCStringFormatTarget stringTarget(text);
        CktXercesBufferedFormatTarget target(&stringTarget, nullptr);
        Format(root, target);
    } catch (...) {
        m_writeByteOrderMark = writeByteOrderMark;
        m_pTarget = nullptr;
        m_contexts.Clear();
        delete m_pFormatter;
        m_pFormatter = nullptr;
        // Unlike WriteToFile, this passes the original exception on to the caller.
        throw;
    }
    m_writeByteOrderMark = writeByteOrderMark;
    return text;
}

void CktXercesWriter::Format(CktXmlElement* root, CktXercesBufferedFormatTarget& target)
{
    delete m_pFormatter;
    m_pFormatter = nullptr;
    // A write that was broken off can leave text and staged attributes behind, which must not turn
    // up in this document.
    m_pending.clear();
    m_attributes.clear();
    m_pTarget = &target;
    // The text arrives escaped, and escaping it again would turn &amp; into &amp;amp;. UnRep_Fail
    // makes a character that the output encoding cannot hold end the write with an exception.
    m_pFormatter = new xercesc::XMLFormatter(m_outputEncoding.GetUTF16Ptr(), &target, xercesc::XMLFormatter::NoEscapes,
                                             xercesc::XMLFormatter::UnRep_Fail, xercesc::XMLPlatformUtils::fgMemoryManager);
    WriteDocument(root);
    // The order matters: the rest of the gathered text has to pass through the formatter into the
    // target before the target is flushed, and the target must still exist for both steps.
    FlushPending();
    target.flush();
    m_pTarget = nullptr;
    delete m_pFormatter;
    m_pFormatter = nullptr;
}

CktXmlWritingContext* CktXercesWriter::CreateWritingContext(CktXmlElement* element)
{
    return new CktXercesWritingContext(m_pContext, m_pWritingContextObject, element, m_contexts.Top(), GetNameCache(), this);
}

void CktXercesWriter::WriteFragment(CktXmlMemoryFile* fragmentFile, const char16_t* encoding)
{
    // The fragment goes past m_pending, so what was gathered earlier has to go out first or it
    // would land behind the fragment.
    FlushPending();
    fragmentFile->SeekToBegin();
    const XMLByte* bytes = fragmentFile->m_pBuffer;
    const XMLSize_t length = static_cast<XMLSize_t>(fragmentFile->GetLength());
    if (bytes == nullptr || length == 0)
        return;
    const CString fragmentEncoding(encoding != nullptr ? encoding : XmlUtf8Encoding);
    // In a file of the same encoding the bytes are copied as they are. Otherwise they are decoded
    // to UTF-16 and encoded again by the formatter.
    if (m_pOutputFile != nullptr && fragmentEncoding.Compare(m_outputEncoding) == 0) {
        m_pTarget->writeChars(bytes, length, m_pFormatter);
        return;
    }
    xercesc::XMLTransService::Codes result = xercesc::XMLTransService::Ok;
    std::unique_ptr<xercesc::XMLTranscoder> transcoder(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        fragmentEncoding.GetUTF16Ptr(), result, CktXercesWriterTranscodeBlock, xercesc::XMLPlatformUtils::fgMemoryManager));
    if (transcoder == nullptr)
        throw CktXmlException(CString(WriteFailedMessage));
    m_transcoded.resize(CktXercesWriterTranscodeBlock);
    // The transcoder needs this array to note how many bytes each character took; the values are
    // not used here.
    std::unique_ptr<unsigned char[]> sizes(new unsigned char[CktXercesWriterTranscodeBlock]);
    for (XMLSize_t done = 0; done < length;) {
        const XMLSize_t chunk = length - done < CktXercesWriterTranscodeBlock ? length - done : CktXercesWriterTranscodeBlock;
        XMLSize_t eaten = 0;
        const XMLSize_t made = transcoder->transcodeFrom(bytes + done, chunk, m_transcoded.data(),
                                                         CktXercesWriterTranscodeBlock, eaten, sizes.get());
        // Bytes the transcoder cannot take (an incomplete sequence at the end) end the copy.
        if (eaten == 0)
            break;
        // The fragment is markup already, so nothing is escaped. A character the output encoding
        // cannot hold becomes a character reference here, where FlushPending would fail.
        m_pFormatter->formatBuf(m_transcoded.data(), made, xercesc::XMLFormatter::NoEscapes,
                                xercesc::XMLFormatter::UnRep_CharRef);
        // Moves on by what was taken, not by what was offered, so a character cut in two at the
        // end of a block is read whole in the next step. A fragment of 40000 ASCII bytes in UTF-8
        // takes steps of 16384, 16384 and 7232.
        done += eaten;
    }
}

void CktXercesWriter::OnStartDocument()
{
    // The mark goes directly to the formatter while the declaration is still to be appended, so it
    // comes out first.
    if (m_writeByteOrderMark)
        WriteByteOrderMark();
    // The number beside each literal is its length without the closing zero, 15 here, and must
    // change with the text.
    Append(u"<?xml version=\"", 15);
    Append(u"1.0", 3);
    Append(u"\" ", 2);
    Append(u"encoding=\"", 10);
    Append(m_outputEncoding.GetUTF16Ptr(), static_cast<size_t>(m_outputEncoding.GetLength()));
    Append(u"\" ", 2);
    Append(u"standalone=\"", 12);
    Append(xercesc::XMLUni::fgNoString, xercesc::XMLString::stringLen(xercesc::XMLUni::fgNoString));
    Append(u"\"", 1);
    Append(u"?>", 2);
    Append(u"\n", 1);
}

void CktXercesWriter::OnEndDocument()
{
    FlushPending();
}

void CktXercesWriter::OnCharacters(const char16_t* text)
{
    if (text != nullptr)
        AppendCharacters(text);
    if (m_pending.size() >= CktXercesWriterPendingLimit)
        FlushPending();
}

// Adds one attribute to those waiting for the next start tag. The name is written as it stands,
// only the value is escaped: a with the value x&y becomes a="x&amp;y" after a space. Neither
// pointer may be null.
void CktXercesWriter::StageAttribute(const char16_t* name, const char16_t* value)
{
    m_attributes.push_back(u' ');
    m_attributes.append(name);
    m_attributes.append(u"=\"");
    CktXercesWriterAppendAttributeValue(m_attributes, value);
    m_attributes.push_back(u'"');
}

void CktXercesWriter::EmitStartTag(const std::u16string& qualifiedName, bool hasContent)
{
    m_pending.push_back(u'<');
    m_pending.append(qualifiedName);
    m_pending.append(m_attributes);
    m_attributes.clear();
    // Without content the tag is closed here, so such an element must get no EmitEndTag.
    if (hasContent)
        m_pending.push_back(u'>');
    else
        m_pending.append(u"/>");
    if (m_pending.size() >= CktXercesWriterPendingLimit)
        FlushPending();
}

void CktXercesWriter::EmitEndTag(const std::u16string& qualifiedName)
{
    m_pending.append(u"</");
    m_pending.append(qualifiedName);
    m_pending.push_back(u'>');
    if (m_pending.size() >= CktXercesWriterPendingLimit)
        FlushPending();
}

void CktXercesWriter::FlushPending()
{
    // With nothing gathered the formatter is not touched, so it need not exist then.
    if (m_pending.empty())
        return;
    m_pFormatter->formatBuf(m_pending.data(), m_pending.size(), xercesc::XMLFormatter::NoEscapes,
                            xercesc::XMLFormatter::UnRep_Fail);
    // Not reached when the formatter throws; Format clears the leftovers before the next document.
    m_pending.clear();
}

void CktXercesWriter::AppendCharacters(const char16_t* text)
{
    for (const char16_t* at = text; *at != 0;) {
        // A long text goes to the formatter in pieces, not gathered whole.
        if (m_pending.size() >= CktXercesWriterPendingLimit)
            FlushPending();
        // The > is escaped so that the sequence ]]>, which XML forbids in text, cannot arise. A
        // carriage return is written as a reference because a parser would read a bare one as a
        // line feed. Quotes, tabs and line feeds need no escape outside attributes.
        switch (*at) {
        case u'&': m_pending.append(u"&amp;"); break;
        case u'<': m_pending.append(u"&lt;"); break;
        case u'>': m_pending.append(u"&gt;"); break;
        case u'\r': m_pending.append(u"&#xD;"); break;
        default: at += CktXercesWriterAppendChecked(m_pending, at); continue;
        }
        ++at;
    }
}

void CktXercesWriter::WriteByteOrderMark()
{
    for (const CktXercesWriterMark& mark : CktXercesWriterMarks) {
        // The names are compared without regard to case. An encoding that is not in the table,
        // such as UTF-8, gets no mark.
        if (xercesc::XMLString::compareIString(m_outputEncoding.GetUTF16Ptr(), mark.encoding) == 0) {
            m_pFormatter->writeBOM(mark.bytes, mark.count);
            return;
        }
    }
}

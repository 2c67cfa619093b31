// The working document writer: formats through the parser library's XMLFormatter into a file
// or a string. Text is gathered as UTF-16 and handed to the formatter in large pieces, already
// escaped (attribute values: & < " and the line and tab characters; character data: & < >
// and carriage returns), so the formatter only transcodes.
#pragma once

#include "CString.h"
#include "CktXmlWriter.h"

#include <xercesc/util/XercesDefs.hpp>

#include <string>

XERCES_CPP_NAMESPACE_BEGIN
class XMLFormatter;
XERCES_CPP_NAMESPACE_END

class CktXercesBufferedFormatTarget;

class CktXercesWriter : public CktXmlWriter {
    DECLARE_RUNTIME_CLASS(CktXercesWriter)
public:
    CktXercesWriter(CktXmlContext* context, CObject* writingContextObject);
    // Deletes a formatter left by a failed write.
    ~CktXercesWriter() override;

    void WriteToFile(CktXmlElement* root, CFile* file, const char16_t* encoding, bool flag) override;
    CString WriteToXmlString(CktXmlElement* root, bool flag) override;
    using CktXmlWriter::WriteToXmlString;

    CktXmlWritingContext* CreateWritingContext(CktXmlElement* element) override;
    // The bytes unchanged when the fragment's encoding is the output's (files only), else
    // transcoded; characters the output cannot represent become character references.
    void WriteFragment(CktXmlMemoryFile* fragmentFile, const char16_t* encoding) override;
    // The byte-order mark the output encoding asks for, then the XML declaration.
    void OnStartDocument() override;
    void OnEndDocument() override;
    void OnCharacters(const char16_t* text) override;

    // Used by the writing contexts.
    void ClearStagedAttributes() { m_attributes.clear(); }
    void StageAttribute(const char16_t* name, const char16_t* value);
    void EmitStartTag(const std::u16string& qualifiedName, bool hasContent);
    void EmitEndTag(const std::u16string& qualifiedName);

    const CString& GetOutputEncoding() const { return m_outputEncoding; }

private:
    // The gathered text to the formatter.
    void FlushPending();
    void Append(const char16_t* text, size_t length) { m_pending.append(text, length); }
    void AppendCharacters(const char16_t* text);
    void WriteByteOrderMark();
    // Runs the write into the target; the formatter is made for it and deleted after.
    void Format(CktXmlElement* root, CktXercesBufferedFormatTarget& target);

    CFile* m_pOutputFile = nullptr;
    xercesc::XMLFormatter* m_pFormatter = nullptr;
    CString m_outputEncoding;
    bool m_writeByteOrderMark = true;
    CktXercesBufferedFormatTarget* m_pTarget = nullptr;
    std::u16string m_pending;
    std::u16string m_attributes;
    std::u16string m_transcoded;
};

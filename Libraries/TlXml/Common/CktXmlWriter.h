// Walks a tree of the object model and emits it as XML text. For each element a writing
// context works out the written name, the attributes and the namespace declarations (and at
// the root the schema locations) and emits the tags. Comments and processing instructions of
// the tree are not written. Subclasses format the text.
#pragma once

#include "CktXmlService.h"
#include "CktXmlWritingContextsStack.h"

#include <memory>

class CFile;
class CString;
class CktXmlCharacters;
class CktXmlComment;
class CktXmlElement;
class CktXmlMemoryFile;
class CktXmlNode;
class CktXmlNodeList;
class CktXmlProcessingInstruction;
class CktXmlWriterNameCache;
class CktXmlWritingContext;

class CktXmlWriter : public CktXmlService {
    DECLARE_RUNTIME_CLASS(CktXmlWriter)
public:
    // What every failed write reports.
    static const char16_t WriteFailedMessage[];

    CktXmlWriter(CktXmlContext* context, CObject* writingContextObject);
    ~CktXmlWriter() override;

    // Writes the document into the file; throws CktXmlException(WriteFailedMessage) when the
    // write fails. The bool is not used.
    virtual void WriteToFile(CktXmlElement* root, CFile* file, const char16_t* encoding, bool flag) = 0;
    // The document as text declared UTF-8, without byte-order mark.
    virtual CString WriteToXmlString(CktXmlElement* root, bool flag) = 0;
    // Nothing is written for a node list: the empty string.
    virtual CString WriteToXmlString(const CktXmlNodeList* nodes, bool flag);

    // Writes the document to the file at the path without ever leaving it half written: a
    // temporary file in the same folder is written, synced to disk and renamed over the path.
    // A failure leaves any old file whole and throws CktXmlException(WriteFailedMessage).
    void WriteToFilePath(CktXmlElement* root, const CString& path, const char16_t* encoding, bool flag);

    // Writes the element and everything below it. The walk keeps its open elements in a list
    // of its own, so any depth can be written; while writing a file, an element nested deeper
    // than XmlMaximumNestingDepth (the element itself at level 1) fails the write with the
    // readers' error instead, as no reader would read the file back.
    void WriteElement(CktXmlElement* element);
    // A new writing context for an element about to be written, below the top context.
    virtual CktXmlWritingContext* CreateWritingContext(CktXmlElement* element) = 0;
    // Comments are not written.
    virtual void WriteComment(CktXmlComment* comment);
    // Copies a kept fragment between the tags of the element being written.
    virtual void WriteFragment(CktXmlMemoryFile* fragmentFile, const char16_t* encoding) = 0;
    virtual void OnStartDocument();
    virtual void OnEndDocument();
    virtual void OnCharacters(const char16_t* text);
    virtual void OnProcessingInstruction(const char16_t* target, const char16_t* data);

    void WriteDocument(CktXmlNode* node);
    void WriteDocument(const CktXmlNodeList* nodes);
    void WriteNode(CktXmlNode* node);
    void WriteCharacters(CktXmlCharacters* characters);
    void WriteProcessingInstruction(CktXmlProcessingInstruction* instruction);

    CObject* GetWritingContextObject() const { return m_pWritingContextObject; }
    CktXmlWritingContext* GetTopWritingContext() const { return m_contexts.Top(); }

protected:
    // The written names of the current write.
    CktXmlWriterNameCache* GetNameCache() const { return m_pNames.get(); }

    CktXmlWritingContextsStack m_contexts;
    CObject* m_pWritingContextObject;
    // Set while a file is written: nesting past the readers' limit fails the write.
    bool m_limitNesting = false;
    std::unique_ptr<CktXmlWriterNameCache> m_pNames;
};

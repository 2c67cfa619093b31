// Receives the schemas of a context's sandbox, the internal one excepted.
#pragma once

class CString;
class CktXmlMemoryFile;
class CktXmlSchema;

class CktXmlContextSchemaEnumerator {
public:
    virtual ~CktXmlContextSchemaEnumerator() = default;
    virtual void Start() = 0;
    virtual void NextSchema(const CString& namespaceUri, const CktXmlSchema* schema, CktXmlMemoryFile* file) = 0;
    virtual void End() = 0;
};

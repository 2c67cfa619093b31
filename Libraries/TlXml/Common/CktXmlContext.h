// The context in which a document's nodes are created, read and written: its domain's
// collectors, the sandbox whose schemas and prefixes it uses, and the owner given by the
// caller (the data model keeps its document host there).
#pragma once

#include "CAtlList.h"
#include "CObject.h"
#include "CktXmlContextInternal.h"
#include "CktXmlNodeReadingContext.h"
#include "CktXmlNodeWritingContext.h"

// Joins three views in one object: reading names, writing names, and the schema, prefix and
// location operations of the layer. Code that reads or writes a node can take it through the
// narrow interface it needs. The creator passes the domain, collectors, transformation cache and
// owner to the constructor and gives the sandbox in a separate step. Operations on schemas and
// prefixes work on that sandbox, so it has to be set before they are used. Reading and writing
// each keep their own list of frame objects, and Fail leaves the context without a sandbox.
class CktXmlContextSchemaEnumerator;
class CktXmlDomain;
class CktXmlGarbageCollector;
class CktXmlResurrectionCollector;
class CktXmlSandbox;
class CktXmlTransformationCache;

class CktXmlContext : public CObject,
                      public CktXmlContextInternal,
                      public CktXmlNodeReadingContext,
                      public CktXmlNodeWritingContext {
    // CObject stands first among the bases because MFC's runtime class support expects it leftmost
    // under multiple inheritance. This macro gives type queries such as IsKindOf but no creation
    // by class, which fits a constructor that needs arguments.
    DECLARE_RUNTIME_CLASS(CktXmlContext)
public:
    // Takes no sandbox: the pointer starts null and the ownership flag false, so InitializeSandbox
    // or ReplaceSandbox has to follow before schema work.
    CktXmlContext(CktXmlDomain* domain, CktXmlGarbageCollector* garbage, CktXmlResurrectionCollector* resurrection,
                  CktXmlTransformationCache* transformations, CObject* owner);
    // Deletes neither the sandbox nor any node.
    ~CktXmlContext() override;
    // A copy would carry the same sandbox pointer and ownership flag, and two contexts could then
    // each discard one sandbox.
    CktXmlContext(const CktXmlContext&) = delete;
    CktXmlContext& operator=(const CktXmlContext&) = delete;

    CktXmlDomain* GetDomain() const { return m_pDomain; }
    // Typed as plain CObject so that this layer needs no knowledge of the caller's class; the
    // caller has to cast it back to what it passed in.
    CObject* GetOwner() const { return m_pOwner; }
    CktXmlGarbageCollector* GetGarbageCollector() const { return m_pGarbageCollector; }
    CktXmlResurrectionCollector* GetResurrectionCollector() const { return m_pResurrectionCollector; }
    CktXmlSandbox* GetSandbox() const { return m_pSandbox; }
    // True means that Fail discards the sandbox. It does not mean that destroying the context
    // does, since the destructor leaves even an owned sandbox alone.
    bool OwnsSandbox() const { return m_ownsSandbox; }

    void InitializeSandbox(CktXmlSandbox* sandbox);
    // The owns argument decides what a later Fail does: with true the new sandbox is discarded
    // through the domain, with false it is not, as suits a sandbox shared with other contexts.
    void ReplaceSandbox(CktXmlSandbox* sandbox, bool owns);
    // Discards an owned sandbox through the domain (its CktXmlException ignored); the sandbox
    // becomes null.
    void Fail();
    // Start, then every schema of the sandbox but the internal one, then End.
    void EnumerateSchemas(CktXmlContextSchemaEnumerator* enumerator);

    // CktXmlNodeReadingContext
    CktXmlName ReadName(const CString& text) override;
    CObject* GetReadingContextObject() override;
    // Frames work as a stack, so each push needs its pop, also on an early exit; a frame left
    // behind would be what the next peek finds.
    void PushReadingFrameObject(CObject* object) override;
    CObject* PopReadingFrameObject() override;
    CObject* PeekReadingFrameObject() override;

    // CktXmlNodeWritingContext
    const char16_t* WriteName(const CktXmlName& name, bool qualified) override;
    CObject* GetWritingContextObject() override;
    // Kept apart from the reading frames, so writing in the middle of a read does not disturb the
    // frames of that read.
    void PushWritingFrameObject(CObject* object) override;
    CObject* PopWritingFrameObject() override;
    CObject* PeekWritingFrameObject() override;

    // CktXmlContextInternal
    CktXmlSchemaCache* GetSchemaCache() override;
    int GetSchemasCount() override;
    POSITION GetFirstSchemaNamespaceUri() override;
    CString GetNextSchemaNamespaceUri(POSITION& position) override;
    bool HasSchema(const CString& namespaceUri) override;
    bool IsInternalSchema(const CString& namespaceUri) override;
    CktXmlSchema* GetSchema(const CString& namespaceUri) override;
    CktXmlMemoryFile* GetSchemaMemoryFile(const CString& namespaceUri) override;
    unsigned long long GetSchemaVersion(const CString& namespaceUri) override;
    unsigned long long GetSchemaBasicVersion(const CString& namespaceUri) override;
    // The sandbox's cache reads the schema with the safe parser settings: a schema text with a
    // document type is refused (matched as version 0, not added). Match results belong to the
    // caller.
    CktXmlSchemaMatchResult* MatchSchemaFromUrl(const CString& namespaceUri, const CString& url) override;
    CktXmlSchemaMatchResult* MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text) override;
    CktXmlSchemaMatchResult* MatchSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file) override;
    CktXmlSchemaMatchResult* MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                     const CString& resourceName) override;
    void AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal) override;
    void AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal) override;
    void AddSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file, bool internal) override;
    void AddSchemaFromResource(const CString& encoding, const CString& namespaceUri, const CString& resourceName,
                               bool internal) override;
    // Handed out by reference, not as a copy, so a caller should not add prefixes while it walks
    // the map.
    const CktXmlNamespacePrefixMap& GetRootNamespacePrefixes() override;
    const CktXmlNamespacePrefixMap& GetReservedNamespacePrefixes() override;
    CString LookupNamespacePrefix(const CString& namespaceUri) override;
    void ReserveNamespacePrefix(const CString& namespaceUri, const CString& prefix) override;
    void AddRootNamespacePrefix(const CString& namespaceUri, const CString& prefix) override;
    bool IsNamespaceUnprefixed(const CString& namespaceUri) override;
    void ReserveUnprefixedNamespace(const CString& namespaceUri) override;
    const CktXmlNamespaceLocationMap& GetNamespaceSchemaLocations() override;
    POSITION FindFirstNamespaceSchemaLocation(const CString& namespaceUri) override;
    CString GetNextNamespaceSchemaLocation(POSITION& position, const CString& namespaceUri) override;
    bool HasNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) override;
    bool HasNoNamespaceSchemaLocation() override;
    CString GetNoNamespaceSchemaLocation() override;
    void AddNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) override;
    void SetNoNamespaceSchemaLocation(const CString& location) override;
    void AddIgnoredNamespaceSchemaLocation(const CString& namespaceUri) override;
    bool IsNamespaceSchemaLocationIgnored(const CString& namespaceUri) override;
    bool HasOrIgnoredNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) override;
    // Templates belong to the domain and not to the sandbox, so replacing the sandbox is no way to
    // get rid of them.
    bool HasTransformationTemplate(const CString& name) override;
    CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) override;
    void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) override;

private:
    CktXmlDomain* m_pDomain;
    CObject* m_pOwner;
    CktXmlGarbageCollector* m_pGarbageCollector;
    CktXmlResurrectionCollector* m_pResurrectionCollector;
    CktXmlTransformationCache* m_pTransformationCache;
    // Null until a sandbox is given and again after Fail, so code that can run after a failure has
    // to check it.
    CktXmlSandbox* m_pSandbox = nullptr;
    bool m_ownsSandbox = false;
    // Holds bare pointers: removing an entry does not delete the object, so whoever pushes it
    // keeps it alive until it is popped.
    CAtlList<CObject*> m_readingFrames;
    CAtlList<CObject*> m_writingFrames;
};

// The context operations the layer uses: the sandbox's schemas, namespace prefixes and
// schema locations, and the domain's transformation templates.
#pragma once

#include "CString.h"
#include "Position.h"

// Sets out, as an abstract interface, what the XML layer may ask of a context without knowing the
// concrete class. Its operations fall into four groups: schemas, namespace prefixes, schema
// locations and transformation templates. A schema can be matched, which yields a result object,
// or added, which returns nothing; both come in URL, string, file and resource forms. Lists are
// walked with a POSITION that the caller holds and passes back on each step.
template <typename K, typename V, class KTraits, class VTraits>
class CRBMap;
// Declared without default traits, because a default template argument may be given just once; the
// aliases below therefore spell out all four arguments.
template <typename K, typename V, class KTraits, class VTraits>
class CRBMultiMap;
// A declaration is enough to name the maps and return them by reference. Code that looks inside
// one has to include the collection's full header.
template <typename T>
class CElementTraits;

class CFile;
class CktXmlMemoryFile;
class CktXmlSchema;
class CktXmlSchemaCache;
class CktXmlSchemaMatchResult;
class CktXmlTransformationTemplate;

// Namespace URI -> prefix, and namespace URI -> schema locations.
using CktXmlNamespacePrefixMap = CRBMap<CString, CString, CElementTraits<CString>, CElementTraits<CString>>;
using CktXmlNamespaceLocationMap = CRBMultiMap<CString, CString, CElementTraits<CString>, CElementTraits<CString>>;

class CktXmlContextInternal {
public:
    virtual ~CktXmlContextInternal() = default;

    virtual CktXmlSchemaCache* GetSchemaCache() = 0;
    virtual int GetSchemasCount() = 0;
    // Starts a walk in the usual MFC way: a null position means there is nothing to visit, so test
    // it before the first GetNextSchemaNamespaceUri.
    virtual POSITION GetFirstSchemaNamespaceUri() = 0;
    // Takes the position by reference because the call moves it on; the loop ends when it becomes
    // null.
    virtual CString GetNextSchemaNamespaceUri(POSITION& position) = 0;
    virtual bool HasSchema(const CString& namespaceUri) = 0;
    virtual bool IsInternalSchema(const CString& namespaceUri) = 0;
    virtual CktXmlSchema* GetSchema(const CString& namespaceUri) = 0;
    virtual CktXmlMemoryFile* GetSchemaMemoryFile(const CString& namespaceUri) = 0;
    virtual unsigned long long GetSchemaVersion(const CString& namespaceUri) = 0;
    virtual unsigned long long GetSchemaBasicVersion(const CString& namespaceUri) = 0;
    virtual CktXmlSchemaMatchResult* MatchSchemaFromUrl(const CString& namespaceUri, const CString& url) = 0;
    virtual CktXmlSchemaMatchResult* MatchSchemaFromXmlString(const CString& namespaceUri, const CString& text) = 0;
    // The file and resource forms take an encoding since they start from bytes, while the string
    // form gets text already decoded into a CString.
    virtual CktXmlSchemaMatchResult* MatchSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file) = 0;
    virtual CktXmlSchemaMatchResult* MatchSchemaFromResource(const CString& encoding, const CString& namespaceUri,
                                                             const CString& resourceName) = 0;
    virtual void AddSchemaFromUrl(const CString& namespaceUri, const CString& url, bool internal) = 0;
    virtual void AddSchemaFromXmlString(const CString& namespaceUri, const CString& text, bool internal) = 0;
    virtual void AddSchemaFromFile(const CString& encoding, const CString& namespaceUri, CFile* file, bool internal) = 0;
    virtual void AddSchemaFromResource(const CString& encoding, const CString& namespaceUri, const CString& resourceName,
                                       bool internal) = 0;

    // A CRBMap keeps one value for a key, so a namespace URI has at most one prefix here.
    virtual const CktXmlNamespacePrefixMap& GetRootNamespacePrefixes() = 0;
    virtual const CktXmlNamespacePrefixMap& GetReservedNamespacePrefixes() = 0;
    virtual CString LookupNamespacePrefix(const CString& namespaceUri) = 0;
    virtual void ReserveNamespacePrefix(const CString& namespaceUri, const CString& prefix) = 0;
    virtual void AddRootNamespacePrefix(const CString& namespaceUri, const CString& prefix) = 0;
    virtual bool IsNamespaceUnprefixed(const CString& namespaceUri) = 0;
    virtual void ReserveUnprefixedNamespace(const CString& namespaceUri) = 0;

    virtual const CktXmlNamespaceLocationMap& GetNamespaceSchemaLocations() = 0;
    // The locations are in a multimap, so one namespace URI can have several; this finds the first
    // of them.
    virtual POSITION FindFirstNamespaceSchemaLocation(const CString& namespaceUri) = 0;
    // Needs the URI again on each step, since a position alone does not tell where the entries of
    // that namespace end. Pass the same URI as to FindFirstNamespaceSchemaLocation.
    virtual CString GetNextNamespaceSchemaLocation(POSITION& position, const CString& namespaceUri) = 0;
    virtual bool HasNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) = 0;
    // Read it as "has a noNamespaceSchemaLocation", the schema instance attribute for elements in
    // no namespace, not as "lacks a location".
    virtual bool HasNoNamespaceSchemaLocation() = 0;
    virtual CString GetNoNamespaceSchemaLocation() = 0;
    virtual void AddNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) = 0;
    virtual void SetNoNamespaceSchemaLocation(const CString& location) = 0;
    virtual void AddIgnoredNamespaceSchemaLocation(const CString& namespaceUri) = 0;
    virtual bool IsNamespaceSchemaLocationIgnored(const CString& namespaceUri) = 0;
    virtual bool HasOrIgnoredNamespaceSchemaLocation(const CString& namespaceUri, const CString& location) = 0;

    virtual bool HasTransformationTemplate(const CString& name) = 0;
    virtual CktXmlTransformationTemplate* GetTransformationTemplate(const CString& name) = 0;
    virtual void AddTransformationTemplate(const CString& name, CktXmlTransformationTemplate* transformationTemplate) = 0;
};

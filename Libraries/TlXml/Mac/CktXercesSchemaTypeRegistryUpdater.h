// Applies a schema just bound into a grammar pool to the type maps: every map of both
// registries not yet initialised whose type the schema defines gets its content kind and, for
// a complex type, its template markers and attribute declarations.
#pragma once

#include "CString.h"

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END

class CktXercesSchemaTypeRegistryUpdater {
public:
    // The pool is not owned.
    CktXercesSchemaTypeRegistryUpdater(const CString& namespaceUri, xercesc::XMLGrammarPool* grammarPool);
    virtual ~CktXercesSchemaTypeRegistryUpdater();
    CktXercesSchemaTypeRegistryUpdater(const CktXercesSchemaTypeRegistryUpdater&) = delete;
    CktXercesSchemaTypeRegistryUpdater& operator=(const CktXercesSchemaTypeRegistryUpdater&) = delete;

    // Element types first, then attribute types.
    void UpdateSchemaTypes(const CString& namespaceUri);

private:
    CString m_namespaceUri;
    xercesc::XMLGrammarPool* m_pGrammarPool;
};

/*
 * Runs one visitor over the element types and then the attribute types of the registry, to fill
 * their maps from the schema of a namespace in the pool.
 */
#include "CktXercesSchemaTypeRegistryUpdater.h"

#include "CktXercesSchemaRegistryUpdateVisitor.h"
#include "CktXmlSchemaTypeRegistry.h"
#include "CktXmlStrings.h"

CktXercesSchemaTypeRegistryUpdater::CktXercesSchemaTypeRegistryUpdater(const CString& namespaceUri,
                                                                       xercesc::XMLGrammarPool* grammarPool)
    : m_namespaceUri(CktXmlStrings::Copy(namespaceUri)), m_pGrammarPool(grammarPool)
{
}

CktXercesSchemaTypeRegistryUpdater::~CktXercesSchemaTypeRegistryUpdater() = default;

void CktXercesSchemaTypeRegistryUpdater::UpdateSchemaTypes(const CString& namespaceUri)
{
    // The visitor keeps a reference to this member, so it is set first and must not change until
    // both passes are done.
    m_namespaceUri = CktXmlStrings::Copy(namespaceUri);
    // Made anew for each call, because a visitor holds on to the model and the lookups of its
    // first use.
    CktXercesSchemaRegistryUpdateVisitor visitor(m_namespaceUri, m_pGrammarPool);
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryElementType(visitor);
    CktXmlSchemaTypeRegistry::AcceptVisitorForEveryAttributeType(visitor);
}

/*
 * Stands between one read and a shared grammar pool, passing each call on to the pool and
 * returning its answer. It stores no grammars itself, so caching, orphaning, clearing or locking
 * through it acts on the shared pool and on everyone else who uses it. Only getXSModel changes an
 * answer. The wrapped pool has to outlive this object.
 */
#include "CktXercesReaderGrammarPool.h"

#include <xercesc/util/RefHashTableOf.hpp>
#include <xercesc/validators/common/Grammar.hpp>

// The pool must not be null: its memory manager is fetched here for the base class, before the
// body runs.
CktXercesReaderGrammarPool::CktXercesReaderGrammarPool(xercesc::XMLGrammarPool* pool)
    : xercesc::XMLGrammarPool(pool->getMemoryManager()), m_pPool(pool)
{
}

CktXercesReaderGrammarPool::~CktXercesReaderGrammarPool() = default;

bool CktXercesReaderGrammarPool::cacheGrammar(xercesc::Grammar* const grammar)
{
    return m_pPool->cacheGrammar(grammar);
}

xercesc::Grammar* CktXercesReaderGrammarPool::retrieveGrammar(xercesc::XMLGrammarDescription* const description)
{
    return m_pPool->retrieveGrammar(description);
}

xercesc::Grammar* CktXercesReaderGrammarPool::orphanGrammar(const XMLCh* const namespaceKey)
{
    return m_pPool->orphanGrammar(namespaceKey);
}

xercesc::RefHashTableOfEnumerator<xercesc::Grammar> CktXercesReaderGrammarPool::getGrammarEnumerator() const
{
    return m_pPool->getGrammarEnumerator();
}

// Empties the wrapped pool itself, not just this read's view of it.
bool CktXercesReaderGrammarPool::clear()
{
    return m_pPool->clear();
}

void CktXercesReaderGrammarPool::lockPool()
{
    m_pPool->lockPool();
}

void CktXercesReaderGrammarPool::unlockPool()
{
    m_pPool->unlockPool();
}

xercesc::DTDGrammar* CktXercesReaderGrammarPool::createDTDGrammar()
{
    return m_pPool->createDTDGrammar();
}

xercesc::SchemaGrammar* CktXercesReaderGrammarPool::createSchemaGrammar()
{
    return m_pPool->createSchemaGrammar();
}

xercesc::XMLDTDDescription* CktXercesReaderGrammarPool::createDTDDescription(const XMLCh* const systemId)
{
    return m_pPool->createDTDDescription(systemId);
}

xercesc::XMLSchemaDescription* CktXercesReaderGrammarPool::createSchemaDescription(const XMLCh* const targetNamespace)
{
    return m_pPool->createSchemaDescription(targetNamespace);
}

xercesc::XSModel* CktXercesReaderGrammarPool::getXSModel(bool& modelWasChanged)
{
    xercesc::XSModel* model = m_pPool->getXSModel(modelWasChanged);
    // Overwritten after the call, because the pool puts its own answer into the same flag; set
    // beforehand, the value could be lost. The model itself is passed on as the pool gave it.
    modelWasChanged = true;
    return model;
}

xercesc::XMLStringPool* CktXercesReaderGrammarPool::getURIStringPool()
{
    return m_pPool->getURIStringPool();
}

void CktXercesReaderGrammarPool::serializeGrammars(xercesc::BinOutputStream* const stream)
{
    m_pPool->serializeGrammars(stream);
}

void CktXercesReaderGrammarPool::deserializeGrammars(xercesc::BinInputStream* const stream)
{
    m_pPool->deserializeGrammars(stream);
}

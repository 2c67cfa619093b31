// The schema cache's grammar pool as one read sees it: every call goes to the pool, except
// that the read is always told the pool's schema model changed. The parser's grammar resolver
// takes the pool's model only when told so, and the pool tells it once, to the first resolver
// that asks after a change; a later read would otherwise validate with a model that lacks the
// pool's schemas, and get no types (or crash while it builds the schema information).
#pragma once

#include <xercesc/framework/XMLGrammarPool.hpp>

class CktXercesReaderGrammarPool : public xercesc::XMLGrammarPool {
public:
    // The pool is not owned.
    explicit CktXercesReaderGrammarPool(xercesc::XMLGrammarPool* pool);
    ~CktXercesReaderGrammarPool() override;
    CktXercesReaderGrammarPool(const CktXercesReaderGrammarPool&) = delete;
    CktXercesReaderGrammarPool& operator=(const CktXercesReaderGrammarPool&) = delete;

    bool cacheGrammar(xercesc::Grammar* const grammar) override;
    xercesc::Grammar* retrieveGrammar(xercesc::XMLGrammarDescription* const description) override;
    xercesc::Grammar* orphanGrammar(const XMLCh* const namespaceKey) override;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> getGrammarEnumerator() const override;
    bool clear() override;
    void lockPool() override;
    void unlockPool() override;
    xercesc::DTDGrammar* createDTDGrammar() override;
    xercesc::SchemaGrammar* createSchemaGrammar() override;
    xercesc::XMLDTDDescription* createDTDDescription(const XMLCh* const systemId) override;
    xercesc::XMLSchemaDescription* createSchemaDescription(const XMLCh* const targetNamespace) override;
    xercesc::XSModel* getXSModel(bool& modelWasChanged) override;
    xercesc::XMLStringPool* getURIStringPool() override;
    void serializeGrammars(xercesc::BinOutputStream* const stream) override;
    void deserializeGrammars(xercesc::BinInputStream* const stream) override;

private:
    xercesc::XMLGrammarPool* m_pPool;
};

// A grammar pool compiled ahead and stored: a stamp, then the parser's own serialized pool. The
// stamp names the format, the parser's version and serialization level, the pointer size, and
// the size and hash of every schema text the pool was compiled from, the order in which the
// pool lists its grammars, and it bounds and hashes the pool's bytes; a set whose stamp does not match what this program and its bundle hold is
// not loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class XMLGrammarPool;
XERCES_CPP_NAMESPACE_END

class CktXercesCompiledSchemaSet {
public:
    // A schema text by its resource name.
    using Texts = std::vector<std::pair<std::string, std::string>>;

    static constexpr size_t MaximumSize = 64u << 20;

    // The stamped pool; empty when the pool cannot be serialized.
    static std::string Write(xercesc::XMLGrammarPool* pool, const Texts& texts);
    // The resource names the stamp lists; empty for bytes that are no set.
    static std::vector<std::string> ListTexts(const unsigned char* data, size_t size);
    // Loads the set into the pool, which must be new and empty. False, with nothing promised of
    // the pool, when the stamp does not match the texts (every listed one, found by name) or
    // this program, or the pool's bytes do not load.
    static bool Read(const unsigned char* data, size_t size, const Texts& texts, xercesc::XMLGrammarPool* pool);
    // A 64-bit hash of the bytes.
    static uint64_t Hash(const void* data, size_t size);
};

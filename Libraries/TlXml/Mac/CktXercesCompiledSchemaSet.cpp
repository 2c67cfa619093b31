/*
 * Write turns a compiled grammar pool into one string of bytes, and Read fills a pool from it only
 * when the program stamp and the schema texts match. Both go through the fields in one order:
 * program stamp, text count, the name, size and hash of each text, the grammar keys, then the
 * size, hash and bytes of the serialized pool. A caller can take the names from ListTexts, fetch
 * those texts and hand them to Read in the same order. A change of layout has to be made on the
 * writing and the reading side together.
 */
#include "CktXercesCompiledSchemaSet.h"

#include <xercesc/framework/BinOutputStream.hpp>
#include <xercesc/framework/XMLGrammarDescription.hpp>
#include <xercesc/framework/XMLGrammarPool.hpp>
#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XercesVersion.hpp>

#include <xercesc/util/RefHashTableOf.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include <cstring>

namespace {

const char CktCompiledSchemaSetMagic[8] = {'T', 'L', 'X', 'S', 'D', 'S', 'E', 'T'};
constexpr uint32_t CktCompiledSchemaSetFormat = 1;
constexpr uint32_t CktCompiledSchemaSetMaximumTexts = 256;
constexpr uint32_t CktCompiledSchemaSetMaximumName = 255;
constexpr uint32_t CktCompiledSchemaSetMaximumKey = 4096;

// The keys of the pool's grammars in the order the pool lists them.
std::vector<std::u16string> CktCompiledSchemaSetKeys(xercesc::XMLGrammarPool* pool)
{
    std::vector<std::u16string> keys;
    xercesc::RefHashTableOfEnumerator<xercesc::Grammar> grammars = pool->getGrammarEnumerator();
    while (grammars.hasMoreElements()) {
        const XMLCh* key = grammars.nextElement().getGrammarDescription()->getGrammarKey();
        keys.emplace_back(key != nullptr ? key : u"");
    }
    return keys;
}

// Puts the loaded grammars back in the order the compiled pool listed them; false when the
// pool does not list them so then.
bool CktCompiledSchemaSetRestoreOrder(xercesc::XMLGrammarPool* pool, const std::vector<std::u16string>& keys)
{
    // Grammars taken out of the pool belong to this function until cacheGrammar takes them back. A
    // key the pool does not know, or one listed twice, ends the loop early and makes the result
    // false.
    std::vector<xercesc::Grammar*> grammars;
    for (const std::u16string& key : keys) {
        xercesc::Grammar* grammar = pool->orphanGrammar(key.c_str());
        if (grammar == nullptr)
            break;
        grammars.push_back(grammar);
    }
    // A pool's list starts with the grammar it took last.
    bool restored = grammars.size() == keys.size();
    // For keys A, B, C the grammars go back as C, B, A, so that the list reads A, B, C again. The
    // loop also runs after a missing key, and cacheGrammar stands before the && so that each
    // grammar taken out is offered back even once restored is false.
    for (auto grammar = grammars.rbegin(); grammar != grammars.rend(); ++grammar)
        restored = pool->cacheGrammar(*grammar) && restored;
    // The comparison also catches a pool that holds more grammars than the keys name.
    return restored && CktCompiledSchemaSetKeys(pool) == keys;
}

// Appends what the parser serializes to a string that the caller owns.
class CktCompiledSchemaSetOutput : public xercesc::BinOutputStream {
public:
    explicit CktCompiledSchemaSetOutput(std::string& bytes) : m_bytes(bytes) {}
    void writeBytes(const XMLByte* const toGo, const XMLSize_t maxToWrite) override
    {
        m_bytes.append(reinterpret_cast<const char*>(toGo), maxToWrite);
    }
    // The position is the length of the whole string, so the string must be empty when the output
    // starts.
    XMLFilePos curPos() const override { return m_bytes.size(); }

private:
    std::string& m_bytes;
};

// Writes the lowest byte first, whatever the host's byte order: 258 in 4 bytes becomes 02 01 00
// 00.
void CktCompiledSchemaSetPut(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The length goes first, in 4 bytes, so that GetText knows where the text ends.
void CktCompiledSchemaSetPutText(std::string& out, const std::string& text)
{
    CktCompiledSchemaSetPut(out, text.size(), 4);
    out += text;
}

// Reads the stamp's fields within the bytes; any read past them fails the whole reading.
class CktCompiledSchemaSetInput {
public:
    CktCompiledSchemaSetInput(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    // Gives 0 when too few bytes are left. As 0 can also be a stored value, callers have to look
    // at Failed or refuse 0.
    uint64_t Get(int bytes)
    {
        uint64_t value = 0;
        if (!Has(static_cast<size_t>(bytes)))
            return 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(m_data[m_position + i]) << (8 * i);
        m_position += static_cast<size_t>(bytes);
        return value;
    }
    std::string GetText(uint32_t maximum)
    {
        const uint64_t length = Get(4);
        // The length comes from the data, so it is checked against the maximum and the bytes left
        // before a string is made from it.
        if (length > maximum || !Has(length)) {
            m_failed = true;
            return std::string();
        }
        std::string text(reinterpret_cast<const char*>(m_data + m_position), length);
        m_position += length;
        return text;
    }
    void Skip(size_t bytes)
    {
        if (Has(bytes))
            m_position += bytes;
    }
    bool Has(uint64_t bytes)
    {
        // The position does not pass the size, so the subtraction cannot wrap, while adding a huge
        // length to the position could. Once set, the failure stays, and later reads change
        // nothing.
        if (m_failed || bytes > m_size - m_position)
            m_failed = true;
        return !m_failed;
    }
    bool Failed() const { return m_failed; }
    size_t Position() const { return m_position; }

private:
    const unsigned char* m_data;
    size_t m_size;
    size_t m_position = 0;
    bool m_failed = false;
};

// The stamp without the texts' sizes and hashes: what this program writes and accepts.
std::string CktCompiledSchemaSetProgramStamp()
{
    std::string stamp(CktCompiledSchemaSetMagic, sizeof(CktCompiledSchemaSetMagic));
    CktCompiledSchemaSetPut(stamp, CktCompiledSchemaSetFormat, 4);
    CktCompiledSchemaSetPut(stamp, XERCES_GRAMMAR_SERIALIZATION_LEVEL, 4);
    CktCompiledSchemaSetPutText(stamp, XERCES_FULLVERSIONSTR);
    // Pools written by a program with another pointer size are turned down.
    CktCompiledSchemaSetPut(stamp, sizeof(void*), 4);
    return stamp;
}

// The listed texts with their sizes and hashes as stored; false for bytes that are no set.
bool CktCompiledSchemaSetReadStamp(CktCompiledSchemaSetInput& input, const unsigned char* data, size_t size,
                                   std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>>& listed)
{
    const std::string program = CktCompiledSchemaSetProgramStamp();
    // The size is tested before memcmp, which would otherwise read past the end of short data.
    if (size > CktXercesCompiledSchemaSet::MaximumSize || size < program.size()
        || std::memcmp(data, program.data(), program.size()) != 0)
        return false;
    input.Skip(program.size());
    const uint64_t count = input.Get(4);
    if (input.Failed() || count == 0 || count > CktCompiledSchemaSetMaximumTexts)
        return false;
    for (uint64_t i = 0; i < count && !input.Failed(); ++i) {
        std::string name = input.GetText(CktCompiledSchemaSetMaximumName);
        const uint64_t textSize = input.Get(8);
        const uint64_t hash = input.Get(8);
        // An entry may be added even when its fields ran out; the list counts only when the
        // function returns true.
        listed.emplace_back(std::move(name), std::make_pair(textSize, hash));
    }
    return !input.Failed();
}

}  // namespace

uint64_t CktXercesCompiledSchemaSet::Hash(const void* data, size_t size)
{
    // Eight bytes a step, in the host's byte order (the set is made for this host); FNV-1a for
    // the bytes left.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Starting from the size makes the length part of the hash as well as the bytes.
    uint64_t hash = 14695981039346656037ull ^ size;
    size_t i = 0;
    // For 20 bytes this loop takes two steps, and the loop below takes the last 4 bytes one at a
    // time.
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, sizeof(word));
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        // Multiplying carries changes only towards the higher bits; the shift brings them back
        // down.
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string CktXercesCompiledSchemaSet::Write(xercesc::XMLGrammarPool* pool, const Texts& texts)
{
    // The pool is serialized first, into a string of its own, because its size and hash stand
    // before its bytes in the result.
    std::string grammars;
    try {
        CktCompiledSchemaSetOutput output(grammars);
        pool->serializeGrammars(&output);
    } catch (const xercesc::XMLException&) {
        return std::string();
    } catch (const xercesc::OutOfMemoryException&) {
        return std::string();
    }
    if (texts.empty() || texts.size() > CktCompiledSchemaSetMaximumTexts)
        return std::string();
    std::string out = CktCompiledSchemaSetProgramStamp();
    CktCompiledSchemaSetPut(out, texts.size(), 4);
    for (const auto& [name, text] : texts) {
        // The limits here are those the reader applies: a name it would refuse makes the whole
        // result empty.
        if (name.empty() || name.size() > CktCompiledSchemaSetMaximumName)
            return std::string();
        CktCompiledSchemaSetPutText(out, name);
        CktCompiledSchemaSetPut(out, text.size(), 8);
        CktCompiledSchemaSetPut(out, Hash(text.data(), text.size()), 8);
    }
    // The serialized pool may load in another order, so the keys are stored for Read to restore
    // this one.
    const std::vector<std::u16string> keys = CktCompiledSchemaSetKeys(pool);
    CktCompiledSchemaSetPut(out, keys.size(), 4);
    for (const std::u16string& key : keys) {
        if (key.size() > CktCompiledSchemaSetMaximumKey)
            return std::string();
        CktCompiledSchemaSetPut(out, key.size(), 4);
        for (char16_t unit : key)
            CktCompiledSchemaSetPut(out, unit, 2);
    }
    CktCompiledSchemaSetPut(out, grammars.size(), 8);
    CktCompiledSchemaSetPut(out, Hash(grammars.data(), grammars.size()), 8);
    out += grammars;
    // ReadStamp refuses anything larger, so such a set is not handed out.
    if (out.size() > MaximumSize)
        return std::string();
    return out;
}

std::vector<std::string> CktXercesCompiledSchemaSet::ListTexts(const unsigned char* data, size_t size)
{
    CktCompiledSchemaSetInput input(data, size);
    std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>> listed;
    std::vector<std::string> names;
    // Only the stamp is checked here; the hashes of the texts and of the pool are left to Read.
    if (CktCompiledSchemaSetReadStamp(input, data, size, listed)) {
        for (const auto& entry : listed)
            names.push_back(entry.first);
    }
    return names;
}

bool CktXercesCompiledSchemaSet::Read(const unsigned char* data, size_t size, const Texts& texts,
                                      xercesc::XMLGrammarPool* pool)
{
    CktCompiledSchemaSetInput input(data, size);
    std::vector<std::pair<std::string, std::pair<uint64_t, uint64_t>>> listed;
    if (!CktCompiledSchemaSetReadStamp(input, data, size, listed) || listed.size() != texts.size())
        return false;
    for (size_t i = 0; i < listed.size(); ++i) {
        const std::string& text = texts[i].second;
        // Texts are compared by position, so the same texts in another order do not match.
        if (listed[i].first != texts[i].first || listed[i].second.first != text.size()
            || listed[i].second.second != Hash(text.data(), text.size()))
            return false;
    }
    const uint64_t keyCount = input.Get(4);
    if (keyCount == 0 || keyCount > CktCompiledSchemaSetMaximumTexts)
        return false;
    std::vector<std::u16string> keys;
    for (uint64_t i = 0; i < keyCount && !input.Failed(); ++i) {
        const uint64_t length = input.Get(4);
        // A key has 2 bytes a unit, so a length of 10 needs 20 bytes left. With that known
        // beforehand, the reads in the loop below cannot fail.
        if (length > CktCompiledSchemaSetMaximumKey || !input.Has(length * 2))
            return false;
        std::u16string key;
        for (uint64_t unit = 0; unit < length; ++unit)
            key += static_cast<char16_t>(input.Get(2));
        keys.push_back(std::move(key));
    }
    const uint64_t grammarsSize = input.Get(8);
    const uint64_t grammarsHash = input.Get(8);
    // The pool must fill the rest of the data exactly, so extra bytes at the end are refused too.
    // This test comes before Hash, which would otherwise read grammarsSize bytes that may not be
    // there.
    if (input.Failed() || grammarsSize == 0 || grammarsSize != size - input.Position()
        || grammarsHash != Hash(data + input.Position(), grammarsSize))
        return false;
    try {
        // The stream reads the caller's bytes in place, without a copy, so data must stay valid
        // until the grammars are loaded.
        xercesc::BinMemInputStream grammars(data + input.Position(), grammarsSize, xercesc::BinMemInputStream::BufOpt_Reference);
        pool->deserializeGrammars(&grammars);
        if (!CktCompiledSchemaSetRestoreOrder(pool, keys))
            return false;
    } catch (const xercesc::XMLException&) {
        return false;
    } catch (const xercesc::OutOfMemoryException&) {
        return false;
    }
    return true;
}

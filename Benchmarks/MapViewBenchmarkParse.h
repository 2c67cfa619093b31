// Reading a stored map's archive and parsing its XML with the storage's parser settings, without
// making elements, for the map-view benchmarks.
#pragma once

#include "CString.h"
#include "CFile.h"
#include "CktXercesParserConfiguration.h"
#include "CktZipArchive.h"
#include "CktZipFile.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/psvi/PSVIHandler.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class CktXercesSchemaCache;

namespace MapViewBenchmarkSupport {

// An archive entry's whole data.
inline std::string ReadEntry(CktZipFile* entry)
{
    std::string bytes;
    char chunk[4096];
    for (unsigned read; (read = entry->Read(chunk, sizeof(chunk))) != 0;)
        bytes.append(chunk, read);
    entry->Close();
    return bytes;
}

// The archive at the path, loaded.
inline std::unique_ptr<CktZipArchive> LoadArchive(const std::string& path)
{
    CFile file;
    if (!file.Open(CString(path.c_str()).GetUTF16Ptr(), CFile::modeRead))
        throw std::runtime_error("no archive");
    auto archive = std::make_unique<CktZipArchive>(CktZipArchive::DefaultBufferSize);
    archive->Load(&file);
    return archive;
}

// The inner map XML of an archive: its largest entry.
inline std::string InnerXml(const std::string& path)
{
    const std::unique_ptr<CktZipArchive> loaded = LoadArchive(path);
    CktZipArchive& archive = *loaded;
    std::string largest;
    const CktZipArchive::CktZipFileMap& files = archive.GetFileMap();
    for (POSITION pos = files.GetStartPosition(); pos != nullptr;) {
        const CktZipArchive::CktZipFileMap::CPair* pair = files.GetNext(pos);
        const std::string name = pair->m_key.GetUTF8();
        if (name.empty() || name.back() == '/' || name.rfind("xsd/", 0) == 0)
            continue;
        std::string bytes = ReadEntry(pair->m_value);
        if (bytes.size() > largest.size())
            largest.swap(bytes);
    }
    // The entry starts with the schema-version block: the XML starts at its declaration.
    const size_t start = largest.find("<?xml");
    return start == std::string::npos ? largest : largest.substr(start);
}

// Schema texts by name.
using Schemas = std::vector<std::pair<std::string, std::string>>;

// The schema entries of an archive, each imported one before those that import it.
inline Schemas ArchiveSchemas(const std::string& path)
{
    const std::unique_ptr<CktZipArchive> archive = LoadArchive(path);
    static const char* const order[] = {"xsd/ThoughtLoomPrimitive.xsd", "xsd/ThoughtLoomCore.xsd",
                                        "xsd/ThoughtLoomDelta.xsd", "xsd/ThoughtLoomApplication.xsd"};
    Schemas schemas;
    for (const char* name : order) {
        if (CktZipFile* entry = archive->FindFile(CString(name)))
            schemas.emplace_back(name, ReadEntry(entry));
    }
    return schemas;
}

// A validating parse of the XML over the pool, with the storage's parser settings, after the
// schemas (name and text) are compiled into the pool. True when the XML is valid. With a
// schema-information handler (may be null) the parser also makes what the reader asks it for.
inline bool ParseValidating(xercesc::XMLGrammarPool* pool, CktXercesSchemaCache* cache, const Schemas& schemas,
                            const std::string& xml, xercesc::PSVIHandler* psvi = nullptr)
{
    xercesc::SAX2XMLReaderImpl reader(xercesc::XMLPlatformUtils::fgMemoryManager, pool);
    CktXercesParserConfiguration::SetValidatingFeatures(reader, false);
    reader.setFeature(xercesc::XMLUni::fgXercesDynamic, false);
    CktXercesParserConfiguration::ConfigureSafely(reader, cache);
    xercesc::DefaultHandler handler;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.setPSVIHandler(psvi);
    for (const auto& [name, text] : schemas) {
        xercesc::MemBufInputSource schema(reinterpret_cast<const XMLByte*>(text.data()), text.size(), name.c_str(), false);
        reader.loadGrammar(schema, xercesc::Grammar::SchemaGrammarType, true);
    }
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "map", false);
    reader.parse(source);
    return reader.getErrorCount() == 0;
}

// A parse of the XML that checks it is well formed, with namespaces and the storage's safe
// settings but no schema: the scanning alone. True when the XML is well formed.
inline bool ParseWellFormed(const std::string& xml)
{
    xercesc::SAX2XMLReaderImpl reader(xercesc::XMLPlatformUtils::fgMemoryManager);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader.setFeature(xercesc::XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
    CktXercesParserConfiguration::ConfigureSafely(reader, nullptr);
    xercesc::DefaultHandler handler;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "map", false);
    reader.parse(source);
    return reader.getErrorCount() == 0;
}

}  // namespace MapViewBenchmarkSupport

// Helpers of the typed-value tests: a scoped locale and content kind, and free-standing
// typed attributes made through their type maps.
#pragma once

#include "CString.h"
#include "CktXmlSchemaTypeMap.h"

#include <optional>
#include <string>

class CktXmlAttribute;
class CktXmlContext;
class CktXmlTypedAttribute;

namespace TlXmlTest {

// LC_ALL set in the environment and applied with setlocale(LC_ALL, ""); both restored after.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    // Whether the locale could be applied.
    bool IsApplied() const { return m_applied; }

private:
    std::optional<std::string> m_oldEnvironment;
    std::string m_oldLocale;
    bool m_applied = false;
};

// A type map's content kind for the scope (as the schema model would set it).
class ScopedContentKind {
public:
    ScopedContentKind(const CktXmlSchemaTypeMap& map, uint32_t kind);
    ~ScopedContentKind();
    ScopedContentKind(const ScopedContentKind&) = delete;
    ScopedContentKind& operator=(const ScopedContentKind&) = delete;

private:
    const CktXmlSchemaTypeMap& m_map;
    uint32_t m_oldKind;
};

// A typed attribute made through the type map's creation protocol, named "value" in the
// test namespace and in no element; freed with DeleteNow.
CktXmlTypedAttribute* NewTypedAttribute(const CktXmlSchemaTypeMap& map, CktXmlContext* context);

// The attribute's value read from the text and its text written back, as UTF-8.
std::string ReadWrite(CktXmlTypedAttribute* attribute, const char16_t* text, CktXmlContext* context);

}  // namespace TlXmlTest

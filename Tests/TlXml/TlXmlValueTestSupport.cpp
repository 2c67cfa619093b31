/*
 * Lets a typed-value test change the process locale or a type map's content kind for one scope,
 * and run text through a typed attribute and back.
 */
#include "TlXmlValueTestSupport.h"

#include "CktXmlContext.h"
#include "CktXmlTypedAttribute.h"
#include "TlXmlTestSupport.h"

#include <clocale>
#include <cstdlib>

namespace TlXmlTest {

ScopedLocale::ScopedLocale(const char* name)
{
    if (const char* old = std::getenv("LC_ALL"))
        m_oldEnvironment = old;
    // Copied, because a later setlocale call may overwrite the returned string.
    if (const char* current = std::setlocale(LC_ALL, nullptr))
        m_oldLocale = current;
    setenv("LC_ALL", name, 1);
    // The empty name takes the locale from the environment, where LC_ALL outranks the other
    // variables. On failure the old locale stays in force.
    m_applied = std::setlocale(LC_ALL, "") != nullptr;
}

ScopedLocale::~ScopedLocale()
{
    if (m_oldEnvironment)
        setenv("LC_ALL", m_oldEnvironment->c_str(), 1);
    else
        unsetenv("LC_ALL");
    std::setlocale(LC_ALL, m_oldLocale.empty() ? "C" : m_oldLocale.c_str());
}

ScopedContentKind::ScopedContentKind(const CktXmlSchemaTypeMap& map, uint32_t kind)
    : m_map(map), m_oldKind(map.GetContentKind())
{
    m_map.SetContentKind(kind);
}

ScopedContentKind::~ScopedContentKind()
{
    m_map.SetContentKind(m_oldKind);
}

CktXmlTypedAttribute* NewTypedAttribute(const CktXmlSchemaTypeMap& map, CktXmlContext* context)
{
    CktXmlAttribute* attribute = map.CreateAttribute(context, Name(u"value"));
    // Unchecked cast: the map must be one that creates typed attributes.
    return static_cast<CktXmlTypedAttribute*>(attribute);
}

std::string ReadWrite(CktXmlTypedAttribute* attribute, const char16_t* text, CktXmlContext* context)
{
    attribute->ReadValue(text, context);
    return Utf8(attribute->WriteValue(context));
}

}  // namespace TlXmlTest

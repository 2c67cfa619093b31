/*
 * Makes locale objects that pair an ICU locale with the identifier text it came from. The current
 * locale is worked out from environment variables and cached per thread, the system locale is a
 * single permanent object, and others are made from a given identifier. Other code gets at the ICU
 * side through CFLocaleGetICULocale.
 */
#include "CFLocaleInternal.h"
#include "CFStringInternal.h"

#include <cstdlib>
#include <string>

__CFLocale::~__CFLocale()
{
    CFRelease(m_identifier);
}

namespace {

// "de_DE.UTF-8@euro" -> "de_DE"; "C" and "POSIX" -> "en_US_POSIX".
std::string IdentifierFromEnvironmentValue(std::string value)
{
    size_t cut = value.find_first_of(".@");
    if (cut != std::string::npos)
        value.resize(cut);
    // Tested after the cut, so "C.UTF-8" is also recognised as "C".
    if (value.empty() || value == "C" || value == "POSIX")
        return "en_US_POSIX";
    return value;
}

// Returns an object holding one reference for the caller. ICU gets the canonical form, while
// m_identifier keeps the text as it was passed in.
__CFLocale* MakeLocale(const std::string& identifier)
{
    auto* locale = new __CFLocale;
    locale->m_locale = icu::Locale::createCanonical(identifier.c_str());
    locale->m_identifier = CFStringCreateWithCString(identifier.c_str(), kCFStringEncodingUTF8);
    return locale;
}

}  // namespace

const icu::Locale& CFLocaleGetICULocale(CFLocaleRef locale)
{
    return locale ? locale->m_locale : icu::Locale::getRoot();
}

CFLocaleRef CFLocaleCopyCurrent()
{
    // The user's locale as the environment gives it, read at each call.
    std::string identifier = "en_US_POSIX";
    // The first variable that is set and not empty decides, so LC_ALL overrides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            identifier = IdentifierFromEnvironmentValue(value);
            break;
        }
    }
    // The locale made last on this thread serves again while the environment names it.
    struct LastLocale {
        ~LastLocale()
        {
            if (locale)
                CFRelease(locale);
        }
        __CFLocale* locale = nullptr;
        std::string identifier;
    };
    // One cache per thread needs no lock. The cache holds its own reference, released when the
    // thread ends.
    thread_local LastLocale last;
    if (last.locale == nullptr || last.identifier != identifier) {
        if (last.locale)
            CFRelease(last.locale);
        last.locale = MakeLocale(identifier);
        last.identifier = identifier;
    }
    // This reference belongs to the caller, so the locale survives a later replacement in the
    // cache.
    CFRetain(last.locale);
    return last.locale;
}

CFLocaleRef CFLocaleGetSystem()
{
    static __CFLocale* system = [] {
        auto* locale = new __CFLocale;
        locale->m_locale = icu::Locale::getRoot();
        locale->m_identifier = CFStringCreateWithCString("", kCFStringEncodingUTF8);
        // Marks the shared object as never freed, so unbalanced releases by callers do not destroy
        // it.
        locale->m_constant = true;
        return locale;
    }();
    return system;
}

CFLocaleRef CFLocaleCreate(CFStringRef identifier)
{
    return MakeLocale(CFStringGetUTF8(identifier));
}

CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale)
{
    return locale ? locale->m_identifier : nullptr;
}

// Sets environment variables and the C library's locale for the life of the object, and puts
// back what was there before.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LocaleTestScope {
public:
    LocaleTestScope() = default;
    // The user's locale as the platform reads it (LC_ALL) and, when cLocale is set, the C library's.
    explicit LocaleTestScope(const char* locale, bool cLocale = false)
    {
        SetEnv("LC_ALL", locale);
        if (cLocale)
            m_cLocaleSet = SetCLocale(locale);
    }
    ~LocaleTestScope()
    {
        if (m_cLocale)
            std::setlocale(LC_ALL, m_cLocale->c_str());
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
    LocaleTestScope(const LocaleTestScope&) = delete;
    LocaleTestScope& operator=(const LocaleTestScope&) = delete;

    void SetEnv(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value, 1);
    }
    // Whether the constructor set the C library's locale.
    bool CLocaleSet() const { return m_cLocaleSet; }
    // False when the locale is not installed.
    bool SetCLocale(const char* locale)
    {
        if (!m_cLocale)
            m_cLocale = std::setlocale(LC_ALL, nullptr);
        return std::setlocale(LC_ALL, locale) != nullptr;
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::optional<std::string> m_cLocale;
    bool m_cLocaleSet = false;
};

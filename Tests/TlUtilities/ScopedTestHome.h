// A fresh temporary folder that serves as HOME and every XDG folder while a test runs; the
// environment is restored and the folder removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

class ScopedTestHome {
public:
    ScopedTestHome()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tl-home-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = std::filesystem::canonical(pattern).string();
        for (const char* folder : {"home", "config", "data", "system"})
            std::filesystem::create_directory(m_root + "/" + folder);
        Set("HOME", m_root + "/home");
        Set("XDG_CONFIG_HOME", m_root + "/config");
        Set("XDG_DATA_HOME", m_root + "/data");
        Set("XDG_CONFIG_DIRS", m_root + "/system");
        Set("LC_ALL", "C");
    }
    ~ScopedTestHome()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        // Locked items are made writable again so that everything can go.
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(m_root, error);
             it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_symlink())
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, error);
        }
        std::filesystem::remove_all(m_root, error);
    }
    ScopedTestHome(const ScopedTestHome&) = delete;
    ScopedTestHome& operator=(const ScopedTestHome&) = delete;

    const std::string& Root() const { return m_root; }
    std::string Path(const std::string& relative) const { return m_root + "/" + relative; }

    // Sets a variable for the life of this object (null unsets it).
    void Set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    std::string m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

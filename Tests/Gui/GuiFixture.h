// A test of the program in its window: a folder of its own (kept when the test fails), the
// program's home inside it, and the program's log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace GuiTest {

class GuiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        m_folder = std::filesystem::temp_directory_path() / (std::string(suite) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        if (!HasFailure())
            std::filesystem::remove_all(m_folder);
    }
    std::string Home() const { return (m_folder / "home").string(); }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    std::string Log() const
    {
        std::ifstream in(Home() + "/program.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_folder;
};

}  // namespace GuiTest

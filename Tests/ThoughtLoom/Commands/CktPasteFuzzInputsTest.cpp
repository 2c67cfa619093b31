// The inputs of the paste and drop fuzzers, run in the test program's application: what a copy
// writes pastes and drops whole, and every input that once found a fault is refused or goes into
// a map that opens again (the targets check that themselves).
#include "FuzzReplay.h"
#include "FuzzTargets.h"
#include "TestFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ThoughtLoomTest {
namespace {

const std::string PasteInputs(const char* kind, const char* target = "Paste")
{
    return std::string(TestSourceDir()) + "/Tests/Fuzz/Inputs/" + kind + "/" + target;
}

TEST(CktPasteFuzzInputsTest, WhatACopyWritesPastesWhole)
{
    for (const auto& [name, bytes] : TlFuzz::PasteSeeds())
        EXPECT_TRUE(TlFuzz::PasteClip(bytes.data(), bytes.size())) << name;
    const auto seeds = TlFuzz::FuzzReplayFiles(PasteInputs("Seeds"));
    EXPECT_FALSE(seeds.empty());
    for (const auto& seed : seeds)
        EXPECT_TRUE(TlFuzz::FuzzReplay(&TlFuzz::PasteClip, seed)) << seed;
}

TEST(CktPasteFuzzInputsTest, DamagedClipsAndLinksNoMapCanHoldAreRefused)
{
    const std::map<std::string, bool> pasted = {
        {"clip-count-past-end", false},
        {"clip-cut-in-header", false},
        {"clip-cut-in-payload", false},
        {"link-with-control-character-from-uri-list", true},
        {"link-with-control-characters-from-moz-url", false},
        {"link-no-uri-from-moz-url-1", false},
        {"link-no-uri-from-moz-url-2", false},
        {"link-no-uri-from-moz-url-3", false},
        {"link-no-uri-from-moz-url-4", false},
        {"rtf-outline-skipping-a-level", true},
    };
    const auto inputs = TlFuzz::FuzzReplayFiles(PasteInputs("Regressions"));
    EXPECT_EQ(inputs.size(), pasted.size());
    for (const auto& input : inputs) {
        const auto expected = pasted.find(input.filename().string());
        ASSERT_NE(expected, pasted.end()) << input;
        EXPECT_EQ(TlFuzz::FuzzReplay(&TlFuzz::PasteClip, input), expected->second) << input;
    }
}

TEST(CktPasteFuzzInputsTest, WhatACopyWritesDropsWhole)
{
    for (const auto& [name, bytes] : TlFuzz::DropSeeds())
        EXPECT_TRUE(TlFuzz::DropClip(bytes.data(), bytes.size())) << name;
    const auto seeds = TlFuzz::FuzzReplayFiles(PasteInputs("Seeds", "Drop"));
    EXPECT_FALSE(seeds.empty());
    for (const auto& seed : seeds)
        EXPECT_TRUE(TlFuzz::FuzzReplay(&TlFuzz::DropClip, seed)) << seed;
}

}  // namespace
}  // namespace ThoughtLoomTest

// Every checked-in input of every fuzz target, run through the target as the fuzzer runs it:
// the seeds, which the program wrote, are accepted; the regression inputs, each of which once
// found a fault, are refused. Under the sanitizers this also checks that neither leaks.
#include "FuzzReplay.h"
#include "FuzzTargets.h"

#include <gtest/gtest.h>

#include <string>

namespace TlFuzz {
namespace {

struct FuzzReplayTarget {
    const char* name;
    bool (*function)(const uint8_t*, size_t);
};

class FuzzReplayTest : public ::testing::TestWithParam<FuzzReplayTarget> {
protected:
    std::string Folder(const char* kind) const { return std::string(TL_FUZZ_INPUTS_DIR) + "/" + kind + "/" + GetParam().name; }
};

TEST_P(FuzzReplayTest, SeedsAreAcceptedAndRegressionInputsRefused)
{
    const std::vector<std::filesystem::path> seeds = FuzzReplayFiles(Folder("Seeds"));
    EXPECT_FALSE(seeds.empty()) << Folder("Seeds");
    for (const auto& seed : seeds)
        EXPECT_TRUE(FuzzReplay(GetParam().function, seed)) << seed;
    for (const auto& input : FuzzReplayFiles(Folder("Regressions")))
        EXPECT_FALSE(FuzzReplay(GetParam().function, input)) << input;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest,
                         ::testing::Values(FuzzReplayTarget{"ZipArchive", &LoadZipArchive},
                                           FuzzReplayTarget{"TypedReader", &ReadTypedDocument},
                                           FuzzReplayTarget{"ArchiveOpen", &OpenDocumentArchive},
                                           FuzzReplayTarget{"SimpleReader", &ReadSimpleDocument},
                                           FuzzReplayTarget{"RtfReader", &ReadRtf},
                                           FuzzReplayTarget{"Picture", &DecodePicture},
                                           FuzzReplayTarget{"NotesHtml", &ReadNotesHtml}),
                         [](const ::testing::TestParamInfo<FuzzReplayTarget>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace TlFuzz

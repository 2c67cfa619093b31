/*
 * Remembers sub-tree depths and visible topic lists so that repeated questions within a scope need
 * no second walk. Each memo object raises a shared scope count and lowers it again on destruction;
 * the Keep methods store only while that count is above zero, and the Find methods look in the
 * same maps.
 */
#include "CktValidationMemo.h"

#include <map>
#include <tuple>
#include <utility>

namespace CktValidationMemoDetail {

struct Answers {
    int scopes = 0;
    // The collapse flag is part of the key, as the same topic and view can have a different depth
    // with it.
    std::map<std::tuple<const CktTopic*, const CktView*, bool>, uint32_t> depths;
    std::map<std::pair<const CktView*, const CktTopic*>, std::vector<CktTopic*>> visibleTopics;
};

// Validation runs on the main thread only.
Answers& TheAnswers()
{
    static Answers answers;
    return answers;
}

}  // namespace CktValidationMemoDetail

CktValidationMemo::CktValidationMemo()
{
    ++CktValidationMemoDetail::TheAnswers().scopes;
}

CktValidationMemo::~CktValidationMemo()
{
    CktValidationMemoDetail::Answers& answers = CktValidationMemoDetail::TheAnswers();
    // With two nested scopes the count goes 2, 1, 0, and only the last step clears the maps.
    if (--answers.scopes == 0) {
        answers.depths.clear();
        answers.visibleTopics.clear();
    }
}

bool CktValidationMemo::IsOpen()
{
    return CktValidationMemoDetail::TheAnswers().scopes > 0;
}

bool CktValidationMemo::FindDepth(const CktTopic* topic, const CktView* view, bool ignoreCollapsed, uint32_t& depth)
{
    const auto& depths = CktValidationMemoDetail::TheAnswers().depths;
    const auto found = depths.find({topic, view, ignoreCollapsed});
    if (found == depths.end())
        return false;
    depth = found->second;
    return true;
}

void CktValidationMemo::KeepDepth(const CktTopic* topic, const CktView* view, bool ignoreCollapsed, uint32_t depth)
{
    if (IsOpen())
        CktValidationMemoDetail::TheAnswers().depths[{topic, view, ignoreCollapsed}] = depth;
}

// The pointer refers into the map: it is good until the outermost scope closes, and keeping a new
// list for the same key changes what it shows.
const std::vector<CktTopic*>* CktValidationMemo::FindVisibleTopics(const CktView* view, const CktTopic* central)
{
    const auto& kept = CktValidationMemoDetail::TheAnswers().visibleTopics;
    const auto found = kept.find({view, central});
    return found != kept.end() ? &found->second : nullptr;
}

void CktValidationMemo::KeepVisibleTopics(const CktView* view, const CktTopic* central, std::vector<CktTopic*> topics)
{
    if (IsOpen())
        CktValidationMemoDetail::TheAnswers().visibleTopics[{view, central}] = std::move(topics);
}

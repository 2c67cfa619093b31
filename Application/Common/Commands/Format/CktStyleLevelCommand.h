// The deepest sub-topic level that a map's style defines for one kind of topic, and lowering it:
// running the command deletes the sub-topic groups below the level kept.
#pragma once

#include "CktCommand.h"
#include "EktStyleDefaults.h"

#include <cstdint>

class CktStyleLevelCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktStyleLevelCommand)
public:
    // Kinds: 1 root sub-topics, 2 callout, 3 and 4 label, 5 org-chart sub-topics.
    CktStyleLevelCommand(CktDocument* document, uint32_t styleKind);
    ~CktStyleLevelCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

    uint32_t GetLevel() const { return m_level; }
    void SetLevel(uint32_t level) { m_level = level; }
    // The highest level index 0 to 4 with a group; 0 when none or for an unknown kind.
    static uint32_t GetDeepestLevel(CktDocument* document, uint32_t styleKind);
    // The sub-topic defaults kind of a style kind; none for an unknown kind.
    static EktStyleDefaults GetSubTopicDefaults(uint32_t styleKind);

private:
    uint32_t m_styleKind;
    uint32_t m_level;
};

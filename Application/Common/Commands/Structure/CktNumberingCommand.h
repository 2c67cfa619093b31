// Puts outline numbering on a topic or takes it off: writes or removes the topic's numbering
// settings as one undoable step, and has every map view renumber the branch.
#pragma once

#include "CktCommand.h"

#include <memory>
#include <vector>

class CktNumberingQuery;
class CktTopic;

class CktNumberingCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktNumberingCommand)
public:
    // The topic's settings are read.
    CktNumberingCommand(CktDocument* document, CktTopic* topic);
    // The primary selected topic, else the central topic.
    explicit CktNumberingCommand(CktDocument* document);
    ~CktNumberingCommand() override;

    CktTopic* GetTopic() const { return m_pTopic; }
    // Changed in place before the command runs.
    CktNumberingQuery* GetSettings() const { return m_pSettings.get(); }
    bool IsRemoving() const { return m_remove; }
    void SetRemoving(bool remove) { m_remove = remove; }
    bool HasSettings() const { return m_hasSettings; }
    // Instead of numbering: takes the numbers older versions wrote into topic texts out of every
    // topic of the map (saving does this).
    void SetStrippingLegacyNumbers(bool strip) { m_stripLegacy = strip; }

    // A topic whose view shows at least one sub-topic (collapsed ones count); when stripping, a
    // topic with an old number.
    bool CanExecute() override;
    void Execute() override;

private:
    void ReadSettings();
    std::vector<CktTopic*> TopicsWithLegacyNumbers() const;

    CktTopic* m_pTopic = nullptr;
    std::unique_ptr<CktNumberingQuery> m_pSettings;
    bool m_remove = false;
    bool m_hasSettings = false;
    bool m_stripLegacy = false;
};

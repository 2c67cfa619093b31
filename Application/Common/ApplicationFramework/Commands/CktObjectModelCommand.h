// The mix-in of the commands that scripting and the selection proxy address through property
// getters and setters.
#pragma once

class CktCommand;

class CktObjectModelCommand {
public:
    explicit CktObjectModelCommand(CktCommand* owner) : m_pOwnerCommand(owner) {}
    virtual ~CktObjectModelCommand() = default;

    virtual bool IsExecutable() = 0;

    CktCommand* GetOwnerCommand() const { return m_pOwnerCommand; }

protected:
    CktCommand* m_pOwnerCommand;
    bool m_firstFlag = true;
    bool m_secondFlag = true;
};

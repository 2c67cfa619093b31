// Brings the alternate renditions of a document's pictures in line with the document's
// "SaveAlternateImages" option: with it, a topic picture that other platforms cannot show gets
// one; without it, topic pictures and notes pictures lose theirs.
#pragma once

#include "CktCommand.h"

#include <functional>
#include <vector>

class CktTopic;

class CktUpdateAlternateImagesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateAlternateImagesCommand)
public:
    explicit CktUpdateAlternateImagesCommand(CktDocument* document);
    ~CktUpdateAlternateImagesCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

    // A picture other platforms show: a decoded PNG, TIFF, JPEG, GIF, BMP or ICO.
    static bool IsPortableImage(CObject* image);
    // The document's topics that pass the test, in the order of its object registry; taken
    // before any is changed.
    static std::vector<CktTopic*> CollectTopics(CktDocument* document, const std::function<bool(CktTopic*)>& test);
};

// Brings the alternate renditions of a document's pictures in line with the document's
// "SaveAlternateImages" option: with it, a topic picture that other platforms cannot show gets
// one; without it, topic pictures and notes pictures lose theirs.
#pragma once

#include "CktCommand.h"

class CktUpdateAlternateImagesCommand : public CktCommand {
    DECLARE_RUNTIME_CLASS(CktUpdateAlternateImagesCommand)
public:
    explicit CktUpdateAlternateImagesCommand(CktDocument* document);
    ~CktUpdateAlternateImagesCommand() override;

    bool CanExecute() override { return true; }
    void Execute() override;

    // A picture other platforms show: a decoded PNG, TIFF, JPEG, GIF, BMP or ICO.
    static bool IsPortableImage(CObject* image);
};

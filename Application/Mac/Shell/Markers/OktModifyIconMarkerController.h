// The marker dialog of icons: the name and a picture, chosen from the pictures of the folders
// offered (each listed with the folders inside it). OK needs a name and a chosen picture.
#pragma once

#include "OktModifyMarkerController.h"

#include <string>
#include <vector>

class OktModifyIconMarkerController : public OktModifyMarkerController {
public:
    OktModifyIconMarkerController() : OktModifyMarkerController("ModifyIconMarker") {}

    // Shows the pictures of the folder; answers how many there are.
    size_t ShowFolder(const std::string& folder);
    const std::vector<std::string>& GetImagePaths() const { return m_imagePaths; }
    // The chosen picture's path; empty when none is chosen.
    std::string GetSelectedPath() const;
    void SelectImage(size_t index);
    bool EvaluateOKEnable() const override { return EvaluateMarkerName() && !GetSelectedPath().empty(); }
    // Whether the file's name is that of a picture the program reads.
    static bool IsImageFile(const std::string& name);

protected:
    void ShowValue() override;
    void TakeValue() override;

private:
    std::vector<std::string> m_imagePaths;
};

// The preferences dialog: shows the values of an options command, and writes them back on OK.
// The template new maps start from must exist; any other value is kept in range by the options.
#pragma once

#include "CktDialogController.h"

#include <map>
#include <string>
#include <vector>

class CktOptionsCommand;
typedef struct _GtkWidget GtkWidget;

class OktPreferencesController : public CktDialogController {
public:
    // The values of the dialog by settings key: "templateName" is a path, "templateNameShort"
    // its file name without extension; the others are numbers and booleans as integers.
    using Settings = std::map<std::string, std::string>;

    OktPreferencesController();
    ~OktPreferencesController() override;

    static CktDialogController* Create();

    void UpdateData(CktDialogData& data, bool saving) override;
    int32_t DoModal() override;

    Settings& GetSettings() { return m_settings; }
    // The template new maps start from.
    void SetTemplate(const std::string& path);
    // False, with a message, when the template named does not exist.
    bool CheckForValidSettings();
    // Runs the window; tests replace it. Answers 1 for OK, 0 for Cancel.
    static int (*s_run)(OktPreferencesController* controller);
    // Picks the template for new maps (the first path chosen is taken): a file dialog, or the
    // library's template chooser where the shell installs it.
    static std::vector<std::string> (*s_chooseTemplate)(GtkWidget* parent);

    static const char* const kIntegerKeys[];
    static const char* const kBooleanKeys[];

private:
    static int Run(OktPreferencesController* controller);
    void Build();
    void ShowSettings();
    void ReadControls();

    Settings m_settings;
    GtkWidget* m_window = nullptr;
    std::map<std::string, GtkWidget*> m_controls;
    GtkWidget* m_templateLabel = nullptr;
};

// The base of the marker dialogs: loads the dialog of its interface file, shows the marker's
// name (at most 40 characters) and its group's name, and enables OK while the name is not empty
// (and while what the subclass needs is there). Its modal run is bracketed by the notifications
// "documentOrderFixed" and "documentOrderUnFixed". On OK the name and the subclass's value go
// back into the info of the command that runs the dialog.
#pragma once

#include "CktDialogController.h"

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkPixbuf GdkPixbuf;
class CktGraphicsImage;
struct CktMarkerDialogInfo;

class OktModifyMarkerController : public CktDialogController {
public:
    ~OktModifyMarkerController() override;

    void UpdateData(CktDialogData& data, bool saving) override;
    // 1 for OK, 0 for Cancel.
    int32_t DoModal() override;

    CktMarkerDialogInfo* GetInfo() const { return m_info; }
    GtkWidget* GetDialog() const { return m_dialog; }
    // A widget of the interface file by its id; null when none.
    GtkWidget* Widget(const char* id) const;
    std::string GetMarkerName() const;
    void SetMarkerName(const std::string& name);
    bool EvaluateMarkerName() const { return !GetMarkerName().empty(); }
    virtual bool EvaluateOKEnable() const { return EvaluateMarkerName(); }
    bool IsOKEnabled() const;
    // Sets OK's state from EvaluateOKEnable.
    void UpdateOKButton();

    // Runs the dialog on the screen; tests replace it. Answers 1 for OK, 0 for Cancel.
    static int32_t (*s_run)(OktModifyMarkerController* controller);
    static int32_t Run(OktModifyMarkerController* controller);

    // A stock picture as a pixbuf of the size in pixels; the caller unrefs it.
    static GdkPixbuf* PixbufOf(CktGraphicsImage* image, int size);
    // The names of the marker dialogs' interface files, by controller class name.
    static void RegisterControllers();

protected:
    explicit OktModifyMarkerController(const char* interfaceName);
    // The subclass shows its value of the info, and gives it back on OK.
    virtual void ShowValue() {}
    virtual void TakeValue() {}

private:
    std::string m_interfaceName;
    CktMarkerDialogInfo* m_info = nullptr;
    GtkWidget* m_dialog = nullptr;
    void* m_builder = nullptr;
};

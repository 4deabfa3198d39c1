#pragma once

#include "ui/dialogs/CClickAwayDialog.h"
#include "ui/preferences/AppPreferencesForm.h"

class CAppPreferences;

// The modal dialog in which the user edits the preferences. It never touches the record itself:
// the main window copies the record into the controls (CopyFrom), runs the dialog and, on OK,
// copies the controls back (CopyTo) and applies them.
class CAppPreferencesDialog : public CClickAwayDialog, public Ui::AppPreferences
{
    Q_OBJECT

public:
    explicit CAppPreferencesDialog(QWidget* pParent);

    void CopyFrom(const CAppPreferences& prefs);
    void CopyTo(CAppPreferences& prefs) const;

    // The display scale the running program applied at start-up; the preview is relative to it.
    static float m_fOriginalDisplayScale;
    // Set by "Clear Shader Cache" for the rest of the run: at exit the cache file is removed
    // instead of written. Cancelling the dialog does not withdraw it.
    static bool m_bClearShaderCache;

    static float ScaleFromSlider(int nPosition);
    static int SliderFromScale(float fScale);

public slots:
    void DisplayScalingChange(int);
    void ResetDisplayScaling();
    void ClearShaderCache();
    void ResetGeneral();
    void ResetTreeWindow();
    void ResetPropertyBar();
    void ResetRender();

protected:
    void showEvent(QShowEvent* pEvent) override;
};

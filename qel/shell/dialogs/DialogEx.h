#pragma once

#include "qel/shell/controls/ColorRef.h"
#include "qel/shell/dialogs/ResizeDialogEx.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <string>
#include <vector>

class QKeyEvent;
class QWidget;

// Base of every dialog of the program: the diagonal gradient background, required controls
// coloured light yellow while empty and light green once filled, the required-field test, and
// optionally Enter moving to the next control instead of closing the dialog (Enter on a focused
// push button still presses it; in a text of several lines, Control+Enter or Shift+Enter types
// the line break that Enter does not, saved in the form of the text's other breaks). A dialog
// that gives no control the focus itself opens on its first field in the tab order (radio
// buttons, check boxes and push buttons passed over).
//
// Controls are addressed by their control ids (see DlgItem.h): GetDlgItem, GetDlgItemText and
// SetDlgItemText work on the first control of the dialog with that id.
//
// A dialog, in its constructor or initialisation:
//     SetBackground({}, {}, 0, BackgroundGradient, kGradientColor1, kGradientColor2);
//     AddRequired(1104);
//     SetEnterMovesFocus(true);
// and, to show the required-field message, overrides ShowValidationMessage with ShowMessageAt.
class CDialogEx : public CResizeDialogEx {
    Q_OBJECT

public:
    static constexpr int BackgroundNone = 0;
    static constexpr int BackgroundGradient = 2;
    enum PictureMode : int { PictureStretch = 1, PictureTile = 2, PictureCentre = 3 };

    static constexpr char kRequiredMessage[] =
        "Casutele marcate cu galben sunt obligatoriu de completat!";

    explicit CDialogEx(int templateId, QWidget* parent = nullptr);
    CDialogEx(int originX, int originY, int templateId, QWidget* parent = nullptr);

    // kind 2: the gradient from colour 1 at the top left to colour 2; any other positive kind:
    // the picture (a file or ":/" resource path; the type is not needed to read it) drawn by
    // `drawMode`; 0: the platform's plain background.
    void SetBackground(const QString& pictureName, const QString& pictureType, int drawMode,
                       int kind, ColorRef color1, ColorRef color2);
    [[nodiscard]] int BackgroundKind() const { return m_backgroundKind; }
    // The background as drawn for the dialog's current size.
    [[nodiscard]] const QImage& BackgroundImage() const { return m_background; }

    // The required controls, by control id.
    void AddRequired(int id);
    void RemoveRequired(int id);
    [[nodiscard]] const std::vector<unsigned>& RequiredControls() const { return m_required; }
    // Colours a control as a required one (on) or no longer (off) without adding it to the
    // required-field test: for a field that the save checks with a message of its own, and
    // only in some cases.
    void SetRequiredLook(int id, bool on);

    // 1 when the control is required (filled tells whether it holds a value), else 0.
    [[nodiscard]] int IsRequiredControl(const QWidget* control, bool& filled) const;
    // Walks the controls in tab order; the first required and empty one is pointed at with
    // ShowValidationMessage and the required-field message and gets the focus: result 0.
    // 1 when every required control is filled.
    [[nodiscard]] int ValidateRequired();
    // Recolours every required control; the dialog does it by itself when one changes.
    void UpdateRequiredColors();

    virtual int CanContinue() { return 1; }
    // Shows a validation message at a screen point; the default shows nothing.
    virtual void ShowValidationMessage(int x, int y, const std::string& text);

    void SetEnterMovesFocus(bool on) { m_enterMovesFocus = on; }

    [[nodiscard]] QWidget* GetDlgItem(int id) const;
    [[nodiscard]] std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RebuildBackground();
    // Enter in a multi-line edit of a dialog where Enter moves on; true when it was handled.
    bool OnEnterInMultiLineEdit(QWidget* edit, const QKeyEvent& key);
    void ColorControl(QWidget* control);
    void WatchControl(QWidget* control);
    void ColorAllControls();

    QImage m_picture;
    QImage m_background;
    int m_pictureMode = PictureStretch;
    int m_backgroundKind = BackgroundNone;
    std::vector<unsigned> m_required;
    std::vector<unsigned> m_requiredLook;
    ColorRef m_emptyColor = kRequiredEmptyColor;
    ColorRef m_filledColor = kRequiredFilledColor;
    ColorRef m_color1 = 0;
    ColorRef m_color2 = 0;
    bool m_enterMovesFocus = false;
    std::vector<QPointer<QWidget>> m_watched;
};

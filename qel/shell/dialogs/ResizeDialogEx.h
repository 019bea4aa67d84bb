#pragma once

#include "qel/shell/dialogs/ZoomGeometry.h"

#include <QDialog>
#include <QSize>

// Base of the program's dialogs: a zoom outline grows from a point (usually the mouse position
// when the command was given) to the dialog as it opens, and shrinks back as it closes.
//
// Results follow the program's button ids: exec() returns 1 (IdOk) for accept(), 2 (IdCancel)
// for reject(), Escape and the close box, and whatever a dialog passes to done() otherwise.
class CResizeDialogEx : public QDialog {
    Q_OBJECT

public:
    static constexpr int IdOk = 1;
    static constexpr int IdCancel = 2;

    explicit CResizeDialogEx(int templateId, QWidget* parent = nullptr);
    CResizeDialogEx(int originX, int originY, int templateId, QWidget* parent = nullptr);

    [[nodiscard]] int TemplateId() const { return m_templateId; }

    // The point the zoom starts from and returns to in mode 0; (0, 0) unless set.
    void SetZoomOrigin(int x, int y);
    // The mouse position as the origin: what menu commands, register lists and editor buttons
    // do before they run a dialog.
    void SetZoomOriginAtCursor();
    [[nodiscard]] ZoomPoint ZoomOrigin() const { return m_origin; }
    // Open and close modes: 0 from/to the origin point, 1 from/to the dialog's own centre, any
    // other value no movement. Both 0 after construction.
    void SetAnimationModes(int openMode, int closeMode);
    [[nodiscard]] int OpenMode() const { return m_openMode; }
    [[nodiscard]] int CloseMode() const { return m_closeMode; }
    void SetAnimation(bool on) { m_animate = on; }

    // The zoom's rectangles for a window rectangle: opening runs from OpeningStart to the
    // window, closing from the window to ClosingEnd.
    [[nodiscard]] ZoomRect OpeningStart(const ZoomRect& window) const;
    [[nodiscard]] ZoomRect ClosingEnd(const ZoomRect& window) const;

    // Sizes given in dialog units, converted with this dialog's font.
    [[nodiscard]] QSize DialogUnitsToPixels(int cx, int cy) const;
    void ResizeToDialogUnits(int cx, int cy);

    void accept() override;
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] bool DrawsZoom() const;
    [[nodiscard]] ZoomRect WindowRect() const;

    int m_templateId;
    int m_openMode = ZoomFromOrigin;
    int m_closeMode = ZoomFromOrigin;
    ZoomPoint m_origin;
    bool m_animate = true;
    int m_stepDelayMs = 10;
    int m_stepCount = 25;
};

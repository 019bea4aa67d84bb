#pragma once

#include <QFileDialog>

// The programs' folder chooser: Qt's own dialog rather than the desktop's, which would speak
// the desktop's language, showing folders only, with the program's date format and wide enough
// that folder names, modification dates and the places beside them show whole.
class RomanianFolderChooser : public QFileDialog {
    Q_OBJECT

public:
    RomanianFolderChooser(QWidget* parent, const QString& title, const QString& startFolder = {});

    // Shows the chooser; the chosen folder, or "" when the clerk cancels.
    [[nodiscard]] static QString Choose(QWidget* parent, const QString& title, const QString& startFolder = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SizeColumns();
    void WidenPlaces();
    void WidenToShowColumns();
};

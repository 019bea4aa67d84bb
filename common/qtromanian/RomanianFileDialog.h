#pragma once

#include <QFileDialog>

// The programs' file dialog: Qt's own rather than the desktop's, which would speak the desktop's
// language, in the detail view, with the program's date format and wide enough that names,
// modification dates and the places beside them show whole. Callers set its mode and filters
// as on any QFileDialog.
class RomanianFileDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit RomanianFileDialog(QWidget* parent, const QString& title = {}, const QString& start = {},
        const QString& filter = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SizeColumns();
    void WidenPlaces();
    void WidenToShowColumns();
};

// The programs' folder chooser: the file dialog showing folders only.
class RomanianFolderChooser : public RomanianFileDialog {
    Q_OBJECT

public:
    RomanianFolderChooser(QWidget* parent, const QString& title, const QString& startFolder = {});

    // Shows the chooser; the chosen folder, or "" when the clerk cancels.
    [[nodiscard]] static QString Choose(QWidget* parent, const QString& title, const QString& startFolder = {});
};

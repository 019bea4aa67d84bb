#pragma once

#include <QFileDialog>

// The programs' file dialog: Qt's own rather than the desktop's, which would speak the desktop's
// language, in the detail view, with the program's date format and wide enough that names,
// modification dates and the places beside them show whole. Callers set its mode and filters
// as on any QFileDialog. A save over an existing file asks first, in a question wide enough to
// show the dialog's title, which it bears.
class RomanianFileDialog : public QFileDialog {
    Q_OBJECT

public:
    explicit RomanianFileDialog(QWidget* parent, const QString& title = {}, const QString& start = {},
        const QString& filter = {});

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks whether the existing file may be replaced.
    [[nodiscard]] bool ConfirmReplace(const QString& fileName);
};

// The programs' folder chooser: the file dialog showing folders only.
class RomanianFolderChooser : public RomanianFileDialog {
    Q_OBJECT

public:
    RomanianFolderChooser(QWidget* parent, const QString& title, const QString& startFolder = {});

    // Shows the chooser; the chosen folder, or "" when the clerk cancels.
    [[nodiscard]] static QString Choose(QWidget* parent, const QString& title, const QString& startFolder = {});
};

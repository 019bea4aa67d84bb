#include "common/qtromanian/RomanianFileDialog.h"

#include "common/qtromanian/FileDatesProxyModel.h"
#include "common/qtromanian/FileDialogFit.h"
#include "common/qtromanian/MessageBoxTitle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

RomanianFileDialog::RomanianFileDialog(QWidget* parent, const QString& title, const QString& start,
    const QString& filter)
    : QFileDialog(parent, title, start, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setViewMode(QFileDialog::Detail);
    setProxyModel(new FileDatesProxyModel(this));
    FitFileDialogColumns(*this);
}

RomanianFolderChooser::RomanianFolderChooser(QWidget* parent, const QString& title, const QString& startFolder)
    : RomanianFileDialog(parent, title, startFolder)
{
    setOption(QFileDialog::ShowDirsOnly);
    setFileMode(QFileDialog::Directory);
}

QString RomanianFolderChooser::Choose(QWidget* parent, const QString& title, const QString& startFolder)
{
    RomanianFolderChooser chooser(parent, title, startFolder);
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return {};
    return chooser.selectedFiles().constFirst();
}

void RomanianFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    FitFileDialogWindow(*this);
}

// Qt's own question before a file is replaced is only as wide as its text, so that the window's
// title bar cuts the title it bears: the question is asked here, and Qt's left out.
void RomanianFileDialog::accept()
{
    const QStringList files = selectedFiles();
    const bool asks = acceptMode() == AcceptSave && fileMode() == AnyFile && !testOption(DontConfirmOverwrite);
    const QFileInfo chosen(files.isEmpty() ? QString() : files.constFirst());
    if (!asks || files.isEmpty() || !chosen.exists() || chosen.isDir()) {
        QFileDialog::accept();
        return;
    }
    if (!ConfirmReplace(chosen.fileName()))
        return;
    setOption(DontConfirmOverwrite, true);
    QFileDialog::accept();
    setOption(DontConfirmOverwrite, false);
}

bool RomanianFileDialog::ConfirmReplace(const QString& fileName)
{
    // Qt's own text of the question, which the programs' Romanian texts translate.
    const QString text = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    QMessageBox question(QMessageBox::Warning, windowTitle(), text.arg(fileName), QMessageBox::Yes | QMessageBox::No,
        this);
    question.setDefaultButton(QMessageBox::No);
    MakeRoomForTitle(question);
    return question.exec() == QMessageBox::Yes;
}
